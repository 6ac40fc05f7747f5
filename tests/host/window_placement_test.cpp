#include "host/window_placement.h"

#include <gtest/gtest.h>

namespace {

// The calculator's natural size.
constexpr QSize kNatural(380, 569);
constexpr QSize kMinimum(230, 569);

TEST(WindowPlacement, TitleBarStaysOnTheAvailableAreaCentredWhereItFits) {
    const struct {
        const char* screen;
        QRect available;  // logical pixels
        QSize window;
        QPoint expected;
    } cases[] = {
        {"1920x1080", {0, 0, 1920, 1080}, kNatural, {770, 255}},
        {"1920x1080 with a 32-px top panel", {0, 32, 1920, 1048}, kNatural, {770, 271}},
        {"second screen right of the first", {1920, 0, 1280, 1024}, kNatural, {2370, 227}},
        {"window exactly as tall as the area", {0, 0, 800, 569}, kNatural, {210, 0}},
        {"640x480", {0, 0, 640, 480}, kNatural, {130, 0}},
        {"640x480 with a 24-px top panel", {0, 24, 640, 456}, kNatural, {130, 24}},
        {"1280x800 at scale 2", {0, 0, 640, 400}, kNatural, {130, 0}},
        {"1280x800 at scale 3", {0, 0, 426, 266}, kNatural, {23, 0}},
        {"narrower than the window: left edge", {100, 50, 300, 200}, kNatural, {100, 50}},
    };
    for (const auto& c : cases) {
        const QPoint at = openingPosition(c.available, c.window);
        EXPECT_EQ(at, c.expected) << c.screen;
        // The whole title bar (the top 42 px, full width) lies on the area wherever the window fits across.
        if (c.window.width() <= c.available.width()) {
            EXPECT_TRUE(c.available.contains(QRect(at, QSize(c.window.width(), 42)))) << c.screen;
        }
    }
}

TEST(WindowPlacement, OpeningSizeNarrowsToTheAreaButNotBelowTheMinimum) {
    EXPECT_EQ(openingSize({0, 0, 1920, 1080}, kNatural, kMinimum), kNatural);
    EXPECT_EQ(openingSize({0, 0, 300, 200}, kNatural, kMinimum), QSize(300, 569));
    EXPECT_EQ(openingSize({0, 0, 200, 200}, kNatural, kMinimum), QSize(230, 569));
}

}  // namespace
