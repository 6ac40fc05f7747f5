// Offscreen renderings of the whole calculator at its natural size, after tapping its keys, in
// the states a user meets: compared byte for byte with tests/calc/images/window_*.png at pixel
// ratios 1 and 2, and at every ratio checked for the right pixel size, a see-through page outside
// the rounded body and an opaque body. The README's screenshot, docs/screenshot.png, is the
// ratio 2 rendering of a short worked calculation, kept and checked the same way.

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "calc/metrics.h"
#include "calc_test_support.h"
#include "reference_image.h"
#include "screen_fixture.h"

namespace {

using reference_image::expectMatchesReference;

// One state of the window: the keys tapped, then the key held down (if any), the display's eight
// lines joined by '|' that this must show, and where its rendering is kept.
struct WindowCase {
    const char* name;
    std::string taps;
    const char* held;
    std::string lines;
    const char* reference;  // window_*.png in the images folder, or kReadmeScreenshot
};

void PrintTo(const WindowCase& state, std::ostream* out) {
    *out << state.name;
}

// The README shows the ratio 2 rendering of its case.
constexpr std::string_view kReadmeScreenshot = "README screenshot";

// The largest double, typed digit by digit: its 17 significant digits and 292 zeros.
std::string largestDoubleKeys() {
    std::string keys;
    for (const char digit : std::string("17976931348623157") + std::string(292, '0')) {
        keys += digit;
        keys += ' ';
    }
    return keys;
}

// Shown rounded to 11 significant digits: 309 digits in 103 groups.
std::string largestDoubleShown() {
    std::string shown = "179,769,313,490";
    for (int group = 0; group < 99; ++group) shown += ",000";
    return shown;
}

std::vector<WindowCase> windowCases() {
    const std::string empty(7, '|');
    return {
        {"Initial", "", nullptr, empty + "0", "window_initial"},
        {"EntryOpen", "4 2 ENTER 1 2 3 4 \u00B7 5", nullptr, "||||||42|1234.5", "window_entry"},
        {"EightValues",
         "1 2 3 4 5 6 7 ENTER 2 ENTER 3 \u00F7 4 2 \u00B1 ENTER 0 \u00B7 0 0 1 ENTER "
         "9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 ENTER 8 8 8 8 ENTER 1 1 1 1 ENTER 0 \u00B7 5 \u00B1 SWAP SWAP",
         nullptr, "1,234,567|0.66666666667|-42|0.001|999,999,999,999,999|8,888|1,111|-0.5",
         "window_eight_values"},
        {"NotANumber", "6 ENTER 0 \u00F7", nullptr, empty + "NaN", "window_nan"},
        {"LargestValue", largestDoubleKeys() + "ENTER 1 \u00D7", nullptr, empty + largestDoubleShown(),
         "window_largest"},
        {"KeyHeldDown", "", "5", empty + "0", "window_key_held"},
        {"ReadmeScreenshot",
         "1 2 ENTER 3 \u00B7 5 \u00D7 1 0 0 ENTER 7 \u00F7 1 2 3 4 5 6 7 ENTER 8 9 \u00B7 2 5", nullptr,
         "||||42|14.285714286|1,234,567|89.25", kReadmeScreenshot.data()},
    };
}

class WindowImageTest : public ScreenFixture, public testing::WithParamInterface<WindowCase> {
protected:
    WindowImageTest() { showScreen(); }

    // Natural size in whole device pixels; nothing painted beyond the rounded corners; the body
    // opaque down to its bottom edge.
    void expectCleanWindow(const QImage& image) {
        const qreal dpr = screen.devicePixelRatioF();
        EXPECT_EQ(screen.size(), screen.sizeHint());
        EXPECT_EQ(screen.width(), metrics::body::kMaxWidth);
        EXPECT_EQ(image.devicePixelRatio(), dpr);
        EXPECT_EQ(image.size(), (QSizeF(screen.size()) * dpr).toSize());
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
            EXPECT_EQ(image.pixelColor(corner).alpha(), 0) << corner.x() << "," << corner.y();
        EXPECT_EQ(image.pixelColor(image.width() / 2, bottom - static_cast<int>(4 * dpr)).alpha(), 255);
        EXPECT_EQ(image.pixelColor(static_cast<int>(8 * dpr), image.height() / 2).alpha(), 255);
    }

    void expectMatchesKept(const QImage& image, std::string_view reference) {
        if (reference != kReadmeScreenshot) {
            expectMatchesReference(image, reference.data());
        } else if (image.devicePixelRatio() == 2.0) {
            reference_image::expectMatchesFile(
                image, QDir(QStringLiteral(DOCS_DIR)).filePath(QStringLiteral("screenshot.png")),
                QStringLiteral(RPN_ACTUAL_IMAGES_DIR));
        }
    }
};

TEST_P(WindowImageTest, Rendering) {
    const WindowCase& state = GetParam();
    tapKeys(state.taps);
    std::optional<ManualAnimationClock> clock;
    KeyWidget* held = state.held ? key(state.held) : nullptr;
    if (held) {
        clock.emplace();
        QTest::mousePress(window(), Qt::LeftButton, {}, centreOf(held));
        clock->advanceBy(metrics::key::kPressDurationMs);
        ASSERT_DOUBLE_EQ(held->pressScale(), metrics::key::kPressedScale);
    }
    ASSERT_EQ(display()->lines().join(QLatin1Char('|')).toStdString(), state.lines);
    const QImage image = reference_image::render(screen);
    expectCleanWindow(image);
    expectMatchesKept(image, state.reference);
    if (held) QTest::mouseRelease(window(), Qt::LeftButton, {}, centreOf(held));
}

INSTANTIATE_TEST_SUITE_P(States, WindowImageTest, testing::ValuesIn(windowCases()),
                         [](const testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

}  // namespace
