// The shadow blurred in pieces (corners, one row and column of each straight side) against the
// same shadow blurred pixel by pixel: they must agree bit for bit, whatever the box's size,
// corners, pixel ratio and blur.

#include "calc/box_shadow.h"

#include <gtest/gtest.h>

#include <vector>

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
                    const QImage whole = boxShadowImage(size, radius, shadow, dpr, ShadowBlur::Whole);
                    const QImage pieced = boxShadowImage(size, radius, shadow, dpr);
                    ASSERT_EQ(pieced, whole);
                }
            }
        }
    }
}

}  // namespace
