// Offscreen renderings of the display panel and the keys, compared byte for byte with the
// reference images in tests/calc/images (kept for pixel ratios 1 and 2). At every pixel ratio
// the renderings are also checked for the right size and clean, exactly coloured surfaces.
// With RPN_UPDATE_IMAGES set, the references are rewritten instead (scripts/update-images.sh).

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "calc/display.h"
#include "calc/keypad.h"
#include "calc_test_support.h"
#include "engine/engine.h"
#include "reference_image.h"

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

class DisplayPanelImageTest : public testing::Test {
protected:
    QImage renderLines(const std::vector<std::string>& lines) {
        display.setLines(lines);
        display.resize(kDisplayWidth, display.sizeHint().height());
        QImage image = render(display);
        expectCleanPanel(image);
        return image;
    }

    // Right size, nothing outside the panel but its shadow, exact colours on border and fill.
    void expectCleanPanel(const QImage& image) {
        const qreal dpr = display.devicePixelRatioF();
        EXPECT_EQ(image.devicePixelRatio(), dpr);
        EXPECT_EQ(image.size(), (QSizeF(display.size()) * dpr).toSize());
        EXPECT_EQ(pixelAt(image, {0, 0}).alpha(), 0);
        const QRectF panel = display.panelRect();
        EXPECT_EQ(pixelAt(image, {panel.left() + 1.5, panel.center().y()}), QColor(0x3A, 0x3F, 0x36));
        EXPECT_EQ(pixelAt(image, {panel.center().x(), panel.bottom() - 1.5}), QColor(0x3A, 0x3F, 0x36));
        const QRectF firstBox = display.lineLayouts().empty() ? panel.adjusted(10, 10, -10, -10)
                                                              : display.lineLayouts().front().box;
        EXPECT_EQ(pixelAt(image, {firstBox.left() + 2, firstBox.center().y()}), QColor(0xA9, 0xB8, 0x9A));
        // The shadow lies below the panel and fades to nothing before the widget's edge.
        const QColor shadow = pixelAt(image, {panel.center().x(), panel.bottom() + 2});
        EXPECT_EQ(shadow.red(), 0);
        EXPECT_GT(shadow.alpha(), 40);
        EXPECT_LT(pixelAt(image, {panel.center().x(), display.height() - 0.5}).alpha(), 3);
    }

    DisplayPanel display;
};

std::vector<std::string> keysToLines(const std::vector<std::string>& keys) {
    CalculatorEngine engine;
    for (const std::string& key : keys) engine.onKey(key);
    return engine.lines();
}

TEST_F(DisplayPanelImageTest, Initial) {
    expectMatchesReference(renderLines(CalculatorEngine().lines()), "display_initial");
}

TEST_F(DisplayPanelImageTest, EntryOpen) {
    const auto lines = keysToLines({"4", "2", "ENTER", "1", "2", "3", "4", "\u00B7", "5"});
    ASSERT_EQ(lines.back(), "1234.5");
    expectMatchesReference(renderLines(lines), "display_entry");
}

TEST_F(DisplayPanelImageTest, EightValues) {
    std::vector<std::string> lines;
    for (double value :
         {1234567.0, 3.14159265358979, -42.0, 0.001, 999999999999999.0, 8888.0, 1111.0, -0.5}) {
        lines.push_back(CalculatorEngine::fmt(value));
    }
    expectMatchesReference(renderLines(lines), "display_eight_values");
}

TEST_F(DisplayPanelImageTest, NotANumber) {
    const auto lines = keysToLines({"1", "ENTER", "0", "\u00F7"});
    ASSERT_EQ(lines.back(), "NaN");
    expectMatchesReference(renderLines(lines), "display_nan");
}

TEST_F(DisplayPanelImageTest, LongestValue) {
    std::vector<std::string> lines(6, "");
    lines.push_back(CalculatorEngine::fmt(-DBL_MAX));
    lines.push_back(CalculatorEngine::fmt(DBL_MAX));
    expectMatchesReference(renderLines(lines), "display_longest");
}

TEST_F(DisplayPanelImageTest, EmptyFrame) {
    renderLines({});
}

class KeyImageTest : public testing::Test {
protected:
    KeyImageTest() : key(tableKey("7"), nullptr) { key.resize(84, KeyWidget::kSlotHeight); }

    void expectCleanKey(const QImage& image) {
        const qreal dpr = key.devicePixelRatioF();
        EXPECT_EQ(image.size(), (QSizeF(key.size()) * dpr).toSize());
        EXPECT_EQ(pixelAt(image, {0, 0}).alpha(), 0);
        const QRectF body = key.bodyRect();
        // Just inside the border, beside the caption: the body's opaque gradient.
        const QColor fill = pixelAt(image, {body.left() + 3, body.center().y()});
        EXPECT_EQ(fill.alpha(), 255);
        EXPECT_GE(fill.red(), 0x23);
        EXPECT_LE(fill.red(), 0x3B);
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
    clock.advanceBy(KeyWidget::kScaleDurationMs);
    ASSERT_DOUBLE_EQ(key.shownScale(), KeyWidget::kPressedScale);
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
