// The shadow blurred in pieces (corners, one row and column of each straight side) against the
// same shadow blurred pixel by pixel: they must agree bit for bit, whatever the box's size,
// corners, pixel ratio and blur. At every ratio, a zoomed one below 1 included, the shadow fades
// out within its margin.

#include "calc/box_shadow.h"

#include <QtMath>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "calc/box_shadow_reference.h"

namespace {

TEST(BoxShadowTest, PiecedBlurMatchesTheWholeImage) {
    const std::vector<BoxShadow> shadows = {
        {QColor::fromRgbF(0, 0, 0, 0.45f), QPointF(0, 2), 3},    // a key at rest
        {QColor::fromRgbF(0, 0, 0, 0.15f), QPointF(0, 0.5), 1},  // a key held down
        {QColor::fromRgbF(0, 0, 0, 0.5f), QPointF(0, 2), 4},     // the display panel
        {QColor(200, 40, 10, 255), QPointF(), 7},                // coloured, opaque, wide
    };
    // Sizes from nothing straight (all corners) to long sides, whole and fractional.
    const std::vector<QSizeF> sizes = {{4, 4},    {10, 10},  {11, 40}, {76, 44},     {79.5, 44},
                                       {164, 44}, {336, 92}, {356, 2}, {2.5, 120.25}};
    const std::vector<qreal> radii = {0, 5, 6, 22};
    const std::vector<qreal> ratios = {1, 1.25, 1.5, 2, 3};
    for (const BoxShadow& shadow : shadows) {
        for (const QSizeF& size : sizes) {
            for (const qreal radius : radii) {
                for (const qreal dpr : ratios) {
                    SCOPED_TRACE(testing::Message()
                                 << "blur " << shadow.blurRadius << ", box " << size.width() << "x"
                                 << size.height() << ", radius " << radius << ", ratio " << dpr);
                    const QImage whole = wholeBoxShadowImage(size, radius, shadow, dpr);
                    const QImage pieced = boxShadowImage(size, radius, shadow, dpr);
                    ASSERT_EQ(pieced, whole);
                }
            }
        }
    }
}

// A key's shadow at rest, as zoomed keys at ratio 1 draw it (ratio 0.5 to 1) and at larger
// ratios: clear along the image's edges and strongest under the box's middle, at the shadow's
// opacity.
TEST(BoxShadowTest, ShadowsFadeOutWithinTheirMarginAtEveryRatio) {
    const BoxShadow shadow{QColor::fromRgbF(0, 0, 0, 0.45f), QPointF(0, 2), 3};
    const QSizeF box(54, 34);
    for (const qreal dpr : {0.5, 0.6, 0.75, 0.844, 0.879, 0.9, 1.0, 1.35, 2.0}) {
        SCOPED_TRACE(testing::Message() << "ratio " << dpr);
        const QImage image = boxShadowImage(box, 5, shadow, dpr);
        const qreal margin = boxShadowMargin(shadow);
        EXPECT_EQ(image.size(),
                  QSize(qCeil((box.width() + 2 * margin) * dpr), qCeil((box.height() + 2 * margin) * dpr)));
        int edge = 0;
        for (int x = 0; x < image.width(); ++x)
            edge = std::max({edge, qAlpha(image.pixel(x, 0)), qAlpha(image.pixel(x, image.height() - 1))});
        for (int y = 0; y < image.height(); ++y)
            edge = std::max({edge, qAlpha(image.pixel(0, y)), qAlpha(image.pixel(image.width() - 1, y))});
        EXPECT_LE(edge, 2);
        EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), qRound(0.45 * 255));
    }
}

}  // namespace
