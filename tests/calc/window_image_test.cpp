// Offscreen renderings of the whole calculator at its natural size, after tapping its keys, in
// the states a user meets: compared byte for byte with tests/calc/images/window_*.png at pixel
// ratios 1 and 2, and at every ratio checked for the right pixel size, a see-through page outside
// the rounded body and an opaque body. The README's screenshot, docs/screenshot.png, is the
// ratio 2 rendering of a short worked calculation, kept and checked the same way.

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <string>

#include "calc_test_support.h"
#include "reference_image.h"
#include "screen_fixture.h"

namespace {

using reference_image::expectMatchesReference;

// The largest double, typed digit by digit: its 17 significant digits and 292 zeros.
std::string largestDoubleKeys() {
    std::string keys;
    for (const char digit : std::string("17976931348623157") + std::string(292, '0')) {
        keys += digit;
        keys += ' ';
    }
    return keys;
}

class WindowImageTest : public ScreenFixture {
protected:
    WindowImageTest() { showScreen(); }

    QImage renderWindow() {
        const QImage image = reference_image::render(screen);
        expectCleanWindow(image);
        return image;
    }

    // Natural size in whole device pixels; nothing painted beyond the rounded corners; the body
    // opaque down to its bottom edge.
    void expectCleanWindow(const QImage& image) {
        const qreal dpr = screen.devicePixelRatioF();
        EXPECT_EQ(screen.size(), screen.sizeHint());
        EXPECT_EQ(screen.width(), RPNCalculator::kMaxBodyWidth);
        EXPECT_EQ(image.devicePixelRatio(), dpr);
        EXPECT_EQ(image.size(), (QSizeF(screen.size()) * dpr).toSize());
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
            EXPECT_EQ(image.pixelColor(corner).alpha(), 0) << corner.x() << "," << corner.y();
        EXPECT_EQ(image.pixelColor(image.width() / 2, bottom - static_cast<int>(4 * dpr)).alpha(), 255);
        EXPECT_EQ(image.pixelColor(static_cast<int>(8 * dpr), image.height() / 2).alpha(), 255);
    }
};

TEST_F(WindowImageTest, Initial) {
    expectMatchesReference(renderWindow(), "window_initial");
}

TEST_F(WindowImageTest, EntryOpen) {
    tapKeys("4 2 ENTER 1 2 3 4 \u00B7 5");
    ASSERT_EQ(display()->lines().back(), QStringLiteral("1234.5"));
    expectMatchesReference(renderWindow(), "window_entry");
}

TEST_F(WindowImageTest, EightValues) {
    tapKeys(
        "1 2 3 4 5 6 7 ENTER 2 ENTER 3 \u00F7 4 2 \u00B1 ENTER 0 \u00B7 0 0 1 ENTER "
        "9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 ENTER 8 8 8 8 ENTER 1 1 1 1 ENTER 0 \u00B7 5 \u00B1 SWAP SWAP");
    ASSERT_EQ(display()->lines().join(QLatin1Char('|')),
              QStringLiteral("1,234,567|0.66666666667|-42|0.001|999,999,999,999,999|8,888|1,111|-0.5"));
    expectMatchesReference(renderWindow(), "window_eight_values");
}

TEST_F(WindowImageTest, NotANumber) {
    tapKeys("6 ENTER 0 \u00F7");
    ASSERT_EQ(display()->lines().back(), QStringLiteral("NaN"));
    expectMatchesReference(renderWindow(), "window_nan");
}

TEST_F(WindowImageTest, LargestValue) {
    tapKeys(largestDoubleKeys() + "ENTER 1 \u00D7");
    ASSERT_EQ(display()->lines().back().size(), 411);  // 309 digits and 102 group separators
    expectMatchesReference(renderWindow(), "window_largest");
}

TEST_F(WindowImageTest, KeyHeldDown) {
    ManualAnimationClock clock;
    KeyWidget* five = key("5");
    QTest::mousePress(window(), Qt::LeftButton, {}, centreOf(five));
    clock.advanceBy(KeyWidget::kScaleDurationMs);
    ASSERT_DOUBLE_EQ(five->shownScale(), KeyWidget::kPressedScale);
    expectMatchesReference(renderWindow(), "window_key_held");
    QTest::mouseRelease(window(), Qt::LeftButton, {}, centreOf(five));
}

TEST_F(WindowImageTest, ReadmeScreenshot) {
    tapKeys("1 2 ENTER 3 \u00B7 5 \u00D7 1 0 0 ENTER 7 \u00F7 1 2 3 4 5 6 7 ENTER 8 9 \u00B7 2 5");
    ASSERT_EQ(display()->lines().join(QLatin1Char('|')),
              QStringLiteral("||||42|14.285714286|1,234,567|89.25"));
    const QImage image = renderWindow();
    if (image.devicePixelRatio() == 2.0)
        reference_image::expectMatchesFile(
            image, QDir(QStringLiteral(DOCS_DIR)).filePath(QStringLiteral("screenshot.png")),
            QStringLiteral(RPN_ACTUAL_IMAGES_DIR));
}

}  // namespace
