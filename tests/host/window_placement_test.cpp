/*
 * Checks, by tables of cases, the arithmetic that sizes and places the calculator's window on a
 * monitor's available area. The first tests cover opening: minimumOnArea lowers the minimum size
 * to the area, openingSize takes that minimum and yields a size, and openingPosition places a
 * size. The last two cover a window already open when the areas change: windowOnArea brings back
 * the whole window, titleBarOnArea only its top strip. All values are plain rectangles, so no
 * window or screen is needed.
 */
#include "host/window_placement.h"

#include <gtest/gtest.h>

namespace {

// The calculator's natural size.
constexpr QSize kNatural(380, 569);
// As tall as kNatural, so under this minimum only the width can give way.
constexpr QSize kMinimum(230, 569);

TEST(WindowPlacement, TitleBarStaysOnTheAvailableAreaCentredWhereItFits) {
    // Each axis is centred with the half pixel dropped, then held at the area's left or top edge.
    // On 1920x1080, x is (1920 - 380) / 2 = 770 and y is (1080 - 569) / 2 = 255.5, so 255. On
    // 640x480 the centred y would be negative, so the window starts at 0 and overhangs the bottom
    // instead of losing its title bar.
    const struct {
        const char* monitor;
        QRect available;  // logical pixels
        QSize window;
        QPoint expected;
    } cases[] = {
        {"1920x1080", {0, 0, 1920, 1080}, kNatural, {770, 255}},
        {"1920x1080 with a 32-px top panel", {0, 32, 1920, 1048}, kNatural, {770, 271}},
        {"second monitor right of the first", {1920, 0, 1280, 1024}, kNatural, {2370, 227}},
        {"window exactly as tall as the area", {0, 0, 800, 569}, kNatural, {210, 0}},
        {"640x480", {0, 0, 640, 480}, kNatural, {130, 0}},
        {"640x480 with a 24-px top panel", {0, 24, 640, 456}, kNatural, {130, 24}},
        {"1280x800 at scale 2", {0, 0, 640, 400}, kNatural, {130, 0}},
        {"1280x800 at scale 3", {0, 0, 426, 266}, kNatural, {23, 0}},
        {"narrower than the window: left edge", {100, 50, 300, 200}, kNatural, {100, 50}},
    };
    for (const auto& c : cases) {
        const QPoint at = openingPosition(c.available, c.window);
        EXPECT_EQ(at, c.expected) << c.monitor;
        // The window's top, full width and taller than its title bar, lies on the area wherever the
        // window fits across.
        constexpr int kTopBand = 42;
        // A 380-px window cannot fit across the 300-px area, so that case is held to its expected
        // position only.
        if (c.window.width() <= c.available.width()) {
            EXPECT_TRUE(c.available.contains(QRect(at, QSize(c.window.width(), kTopBand)))) << c.monitor;
        }
    }
}

TEST(WindowPlacement, OpeningSizeFitsTheAvailableHeightWithTheWidthInProportion) {
    constexpr QSize kSmallest(115, 285);  // the calculator's minimum: half its design size
    // A short area sets the height, and the width follows in proportion, rounded to nearest: at
    // 480 tall, 380 * 480 / 569 = 320.6 gives 321. A narrow area then caps the width without
    // lowering the height, as 200x400 shows where proportion alone would give 267. The minimum
    // wins over the area: 200 px across still opens 230 wide.
    const struct {
        const char* monitor;
        QRect available;
        QSize minimum;
        QSize expected;
    } cases[] = {
        {"1920x1080", {0, 0, 1920, 1080}, kMinimum, kNatural},
        {"exactly as tall", {0, 0, 800, 569}, kMinimum, kNatural},
        {"narrow, tall enough", {0, 0, 300, 800}, kMinimum, {300, 569}},
        {"narrower than the minimum", {0, 0, 200, 800}, kMinimum, {230, 569}},
        {"640x480", {0, 0, 640, 480}, kSmallest, {321, 480}},
        {"1280x800 at scale 2", {0, 0, 640, 400}, kSmallest, {267, 400}},
        {"1280x720 at 1.5 with a 40-px panel", {0, 0, 853, 440}, kSmallest, {294, 440}},
        {"320 tall", {0, 0, 640, 320}, kSmallest, {214, 320}},
        {"short and narrow", {0, 0, 200, 400}, kSmallest, {200, 400}},
        // Shorter than the minimum: at its smallest, as wide as the face is in proportion, however
        // narrow the area.
        {"shorter than the minimum", {0, 0, 426, 266}, kSmallest, {190, 285}},
        {"640x480 at scale 3", {0, 0, 213, 160}, kSmallest, {190, 285}},
        {"short and narrower than the smallest face", {0, 0, 150, 200}, kSmallest, {190, 285}},
        {"a monitor on which the minimum is the natural height", {0, 0, 640, 400}, kMinimum, {380, 569}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(openingSize(c.available, kNatural, c.minimum), c.expected) << c.monitor;
}

// On an area shorter than the minimum, the minimum itself comes down to the area's height, so the
// window opens as tall as the area, wholly on it, and draws itself smaller still.
TEST(WindowPlacement, AreasShorterThanTheMinimumLowerItToTheirHeight) {
    constexpr QSize kSmallest(115, 285);
    // The lowered minimum keeps its proportion with the width rounded up, while the opening width
    // rounds to nearest. At 266 tall the minimum is 115 * 266 / 285 = 107.3, so 108, and the
    // opening is 380 * 266 / 569 = 177.6, so 178. An empty area leaves the minimum unchanged.
    const struct {
        const char* monitor;
        QRect available;
        QSize minimum;
        QSize opening;
    } cases[] = {
        {"640x480: as it was", {0, 0, 640, 480}, kSmallest, {321, 480}},
        {"exactly as tall as the minimum", {0, 0, 640, 285}, kSmallest, {190, 285}},
        {"320x240", {0, 0, 320, 240}, {97, 240}, {160, 240}},
        {"1280x800 at scale 3", {0, 0, 426, 266}, {108, 266}, {178, 266}},
        {"640x480 at scale 3", {0, 0, 213, 160}, {65, 160}, {107, 160}},
        {"no area at all", {0, 0, 0, 0}, kSmallest, {190, 285}},
    };
    for (const auto& c : cases) {
        const QSize minimum = minimumOnArea(c.available, kSmallest);
        EXPECT_EQ(minimum, c.minimum) << c.monitor;
        // Takes the lowered minimum, not kSmallest, which would hold the opening at 285 tall on
        // the shorter areas.
        const QSize opening = openingSize(c.available, kNatural, minimum);
        EXPECT_EQ(opening, c.opening) << c.monitor;
        // With no area the opening keeps its 285-px height, which a height of 0 could not bound.
        if (!c.available.isEmpty()) {
            EXPECT_LE(opening.height(), c.available.height()) << c.monitor;
        }
    }
}

TEST(WindowPlacement, WindowComesWhollyBackOntoAnAvailableAreaMovedTheLeast) {
    const QRect full(0, 0, 1920, 1080);
    const QRect left(0, 0, 1920, 1050);
    const QRect right(1920, 0, 1280, 1024);
    // Each axis moves only as far as it must. On 800x600 the furthest position is 800 - 380 = 420
    // by 600 - 569 = 31. With two areas the shorter move wins: from x = 1800, the right area is
    // 120 px away and the left one 260, as its last fitting x is 1540.
    const struct {
        const char* what;
        QRect window;
        QList<QRect> areas;
        QPoint expected;
    } cases[] = {
        {"wholly on an area: stays", {770, 255, 380, 569}, {full}, {770, 255}},
        {"touching the area's corner: stays", {1540, 511, 380, 569}, {full}, {1540, 511}},
        {"after a shrink to 800x600", {1540, 511, 380, 569}, {{0, 0, 800, 600}}, {420, 31}},
        {"after a shrink to 640x480, as tall as the monitor",
         {319, 255, 321, 480},
         {{0, 0, 640, 480}},
         {319, 0}},
        {"a panel appears below", {770, 511, 380, 569}, {{0, 0, 1920, 1040}}, {770, 471}},
        {"a panel appears above", {770, 0, 380, 569}, {{0, 32, 1920, 1048}}, {770, 32}},
        {"a panel appears at the left", {10, 255, 380, 569}, {{64, 0, 1856, 1080}}, {64, 255}},
        {"wholly off to the bottom right", {3000, 2000, 380, 569}, {{0, 0, 800, 600}}, {420, 31}},
        {"taller than the area: its top edge", {100, 50, 190, 285}, {{0, 0, 213, 160}}, {23, 0}},
        {"across two areas: the nearer fit", {1800, 100, 380, 569}, {left, right}, {1920, 100}},
        {"mostly on the left one", {1700, 100, 380, 569}, {left, right}, {1540, 100}},
        {"off both: the nearest", {3300, 700, 380, 569}, {left, right}, {2820, 455}},
        {"no area at all: stays", {3000, 2000, 380, 569}, {}, {3000, 2000}},
    };
    for (const auto& c : cases) {
        const QPoint at = windowOnArea(c.window, c.areas);
        EXPECT_EQ(at, c.expected) << c.what;
    }
}

TEST(WindowPlacement, TitleBarComesBackOntoTheNearestAvailableArea) {
    const QRect left(0, 0, 1920, 1050);  // a 30-px panel at the bottom
    const QRect right(1920, 0, 1280, 1024);
    const QRect shrunk(0, 0, 800, 600);
    // The height that must fit is the title bar's 30 px, not the window's 569, so the lowest y on
    // 800x600 is 600 - 30 = 570, and a window at y = 511 moves only sideways. At x = 1800 the
    // window has 120 px on the left area and 260 on the right, so it goes right.
    const struct {
        const char* what;
        QRect window;
        QList<QRect> areas;
        QPoint expected;
    } cases[] = {
        {"wholly on an area: stays", {100, 100, 380, 569}, {left}, {100, 100}},
        {"body below the area, title bar on it: stays", {100, 1000, 380, 569}, {left}, {100, 1000}},
        {"after a shrink to 800x600", {1540, 511, 380, 569}, {shrunk}, {420, 511}},
        {"wholly off to the bottom right", {3000, 2000, 380, 569}, {shrunk}, {420, 570}},
        {"above the area", {100, -50, 380, 569}, {left}, {100, 0}},
        {"left of the area", {-200, 300, 380, 569}, {left}, {0, 300}},
        {"across two areas: the one with more of it", {1800, 100, 380, 569}, {left, right}, {1920, 100}},
        {"mostly on the left one", {1700, 100, 380, 569}, {left, right}, {1540, 100}},
        {"off both: the nearest", {3300, 100, 380, 569}, {left, right}, {2820, 100}},
        {"wider than the area: its left edge", {50, 50, 380, 569}, {{0, 0, 300, 600}}, {0, 50}},
        {"no area at all: stays", {3000, 2000, 380, 569}, {}, {3000, 2000}},
    };
    for (const auto& c : cases) {
        const QPoint at = titleBarOnArea(c.window, 30, c.areas);
        EXPECT_EQ(at, c.expected) << c.what;
    }
}

}  // namespace
