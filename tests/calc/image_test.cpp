// Offscreen renderings of the display panel and the keys, compared byte for byte with the
// reference images in tests/calc/images (kept for pixel ratios 1 and 2). At every pixel ratio
// the renderings are also checked for the right size, sharp edges and evenly coloured surfaces.
// With RPN_UPDATE_IMAGES set, the references are rewritten instead (scripts/update-images.sh).

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "calc/display.h"
#include "calc/keypad.h"
#include "calc/metrics.h"
#include "calc_test_support.h"
#include "engine/engine.h"
#include "reference_image.h"

// Colours read as #AARRGGBB in failure messages.
void PrintTo(const QColor& colour, std::ostream* out) {
    *out << colour.name(QColor::HexArgb).toStdString();
}

namespace {

constexpr int kDisplayWidth = 356;

using reference_image::expectMatchesReference;
using reference_image::render;

// A pixel of `image` at logical point `at`.
QColor pixelAt(const QImage& image, QPointF at) {
    const qreal dpr = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(std::floor(at.x() * dpr)),
                            static_cast<int>(std::floor(at.y() * dpr)));
}

// One state of the panel: the lines it shows and the reference its rendering must match (none:
// checked for a clean rendering only).
struct PanelCase {
    const char* name;
    std::vector<std::string> lines;
    const char* reference;
};

void PrintTo(const PanelCase& state, std::ostream* out) {
    *out << state.name;
}

std::vector<std::string> sevenEmptyAbove(const std::string& bottom) {
    std::vector<std::string> lines(7, "");
    lines.push_back(bottom);
    return lines;
}

std::vector<PanelCase> panelCases() {
    return {
        {"Initial", sevenEmptyAbove("0"), "display_initial"},
        {"EntryOpen", {"", "", "", "", "", "", "42", "1234.5"}, "display_entry"},
        {"EightValues",
         {"1,234,567", "3.1415926536", "-42", "0.001", "999,999,999,999,999", "8,888", "1,111", "-0.5"},
         "display_eight_values"},
        {"NotANumber", sevenEmptyAbove("NaN"), "display_nan"},
        {"LongestValue",
         {"", "", "", "", "", "", CalculatorEngine::fmt(-DBL_MAX), CalculatorEngine::fmt(DBL_MAX)},
         "display_longest"},
        {"EmptyFrame", {}, nullptr},
    };
}

class DisplayPanelImageTest : public testing::TestWithParam<PanelCase> {
protected:
    // Right size; nothing outside the panel but its shadow; a border of one opaque colour all
    // round whose outermost device pixels are already that colour (the edges lie on whole device
    // pixels), around a fill of one lighter colour.
    void expectCleanPanel(const QImage& image) {
        const qreal dpr = display.devicePixelRatioF();
        EXPECT_EQ(image.devicePixelRatio(), dpr);
        EXPECT_EQ(image.size(), (QSizeF(display.size()) * dpr).toSize());
        EXPECT_EQ(pixelAt(image, {0, 0}).alpha(), 0);
        const QRectF panel = display.panelRect();
        const qreal midBorder = metrics::display::kBorderWidth / 2.0;
        const QColor border = pixelAt(image, {panel.left() + midBorder, panel.center().y()});
        EXPECT_EQ(border.alpha(), 255);
        EXPECT_EQ(pixelAt(image, {panel.right() - midBorder, panel.center().y()}), border);
        EXPECT_EQ(pixelAt(image, {panel.center().x(), panel.bottom() - midBorder}), border);
        const QRect device(qRound(panel.left() * dpr), qRound(panel.top() * dpr), qRound(panel.width() * dpr),
                           qRound(panel.height() * dpr));
        const int middleRow = qRound(panel.center().y() * dpr);
        EXPECT_EQ(image.pixelColor(device.left(), middleRow), border);
        EXPECT_EQ(image.pixelColor(device.right(), middleRow), border);
        EXPECT_EQ(image.pixelColor(device.center().x(), device.top()), border);
        EXPECT_EQ(image.pixelColor(device.center().x(), device.bottom()), border);
        // Inside the border, left of every line's text: above the first line and below the last.
        const qreal inside = metrics::display::kBorderWidth + 2;
        const QColor fill = pixelAt(image, {panel.left() + inside, panel.top() + inside});
        EXPECT_EQ(fill.alpha(), 255);
        EXPECT_EQ(pixelAt(image, {panel.left() + inside, panel.bottom() - inside}), fill);
        EXPECT_GT(fill.lightness(), border.lightness());
        // The shadow lies below the panel and fades to nothing before the widget's edge.
        const QColor shadow = pixelAt(image, {panel.center().x(), panel.bottom() + 2});
        EXPECT_EQ(shadow.red(), 0);
        EXPECT_GT(shadow.alpha(), 40);
        EXPECT_LT(pixelAt(image, {panel.center().x(), display.height() - 0.5}).alpha(), 3);
    }

    DisplayPanel display;
};

TEST_P(DisplayPanelImageTest, Rendering) {
    display.setLines(GetParam().lines);
    display.resize(kDisplayWidth, display.sizeHint().height());
    const QImage image = render(display);
    expectCleanPanel(image);
    if (GetParam().reference) expectMatchesReference(image, GetParam().reference);
}

INSTANTIATE_TEST_SUITE_P(Lines, DisplayPanelImageTest, testing::ValuesIn(panelCases()),
                         [](const testing::TestParamInfo<PanelCase>& info) { return info.param.name; });

class KeyImageTest : public testing::Test {
protected:
    KeyImageTest() : key(tableKey("7"), nullptr) { key.resize(84, metrics::key::kSlotHeight); }

    void expectCleanKey(const QImage& image) {
        const qreal dpr = key.devicePixelRatioF();
        EXPECT_EQ(image.size(), (QSizeF(key.size()) * dpr).toSize());
        EXPECT_EQ(pixelAt(image, {0, 0}).alpha(), 0);
        // Just inside the border, beside the caption and the glossy band: an opaque body that
        // darkens from top to bottom alike on both sides.
        const QRectF body = key.bodyRect();
        const qreal left = body.left() + 3;
        const QColor top = pixelAt(image, {left, body.top() + 6});
        const QColor middle = pixelAt(image, {left, body.center().y()});
        const QColor bottom = pixelAt(image, {left, body.bottom() - 6});
        for (const QColor& fill : {top, middle, bottom}) EXPECT_EQ(fill.alpha(), 255);
        EXPECT_GT(top.lightness(), middle.lightness());
        EXPECT_GT(middle.lightness(), bottom.lightness());
        EXPECT_EQ(pixelAt(image, {body.right() - 3.5, body.center().y()}), middle);
    }

    KeyWidget key;
};

TEST_F(KeyImageTest, Released) {
    const QImage image = render(key);
    expectCleanKey(image);
    expectMatchesReference(image, "key_released");
}

TEST_F(KeyImageTest, HeldDown) {
    ManualAnimationClock clock;
    press(&key, key.bodyRect().center());
    clock.advanceBy(metrics::key::kPressDurationMs);
    ASSERT_DOUBLE_EQ(key.pressScale(), metrics::key::kPressedScale);
    const QImage image = render(key);
    expectCleanKey(image);
    expectMatchesReference(image, "key_pressed");
}

TEST(KeypadImageTest, AllKeys) {
    Keypad keypad(nullptr);
    keypad.resize(kDisplayWidth, keypad.sizeHint().height());
    expectMatchesReference(render(keypad), "keypad");
}

}  // namespace
