// How a press becomes a tap, for the mouse and for touch points, as a table of event sequences:
// each step is one pointer event, and after the sequence the taps counted and whether a press is
// still held must match.

#include "calc/tap_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tap::Outcome;
using tap::Pointer;

// Each table row is replayed against its own tracker: the small builders turn a row into steps, a
// switch passes each step to the matching tracker call, and the returned outcomes are reduced to a
// tap count. That count hides presses and cancellations, so a second test follows one tracker call
// by call and checks every outcome. Both tests use this distance, and the expected results fix how
// it is measured: horizontal and vertical travel are added, and reaching 10 already cancels. A
// move to (4, 5) adds up to 9 and still taps, while (6, 4) adds up to 10 and cancels, though its
// straight-line length is only about 7.2.
constexpr double kDragDistance = 10;

enum class Action { Press, PressOffBody, Move, Release, Cancel, CancelTouch };

struct Step {
    Action action;
    Pointer pointer = Pointer::Mouse;
    // Mouse steps keep -1, while the touch steps in the table use ids from 0 up.
    int id = -1;  // a touch point's id
    double x = 0;
    double y = 0;
};

Step mouse(Action action, double x = 0, double y = 0) {
    return {action, Pointer::Mouse, -1, x, y};
}
Step touch(Action action, int id, double x = 0, double y = 0) {
    return {action, Pointer::Touch, id, x, y};
}
// Pointer, id and position keep their defaults, because neither cancel call on the tracker takes
// them.
Step cancel(Action action) {
    return {action};
}

struct Case {
    const char* name;
    std::vector<Step> steps;
    int taps;
    // Tells apart rows with no taps: after another finger's release the press is still held, after
    // a cancelling move it is not.
    bool heldAtEnd;
};

TEST(TapTracker, EventSequences) {
    using enum Action;
    const Case cases[] = {
        {"mouse tap", {mouse(Press), mouse(Release)}, 1, false},
        {"press alone is held", {mouse(Press)}, 0, true},
        {"press off the body does nothing", {mouse(PressOffBody), mouse(Release)}, 0, false},
        {"release without a press", {mouse(Release)}, 0, false},
        {"small move still taps", {mouse(Press), mouse(Move, 4, 5), mouse(Release, 4, 5)}, 1, false},
        {"move of the drag distance cancels", {mouse(Press), mouse(Move, 6, 4)}, 0, false},
        {"coming back does not revive it",
         {mouse(Press), mouse(Move, 0, 10), mouse(Move, 0, 0), mouse(Release)},
         0,
         false},
        {"release beyond the drag distance cancels", {mouse(Press), mouse(Release, -10, 0)}, 0, false},
        {"second press while held is ignored", {mouse(Press), mouse(Press, 3, 3), mouse(Release)}, 1, false},
        {"two taps in a row", {mouse(Press), mouse(Release), mouse(Press), mouse(Release)}, 2, false},
        {"cancel ends a mouse press", {mouse(Press), cancel(Cancel), mouse(Release)}, 0, false},
        {"touch tap", {touch(Press, 3), touch(Release, 3)}, 1, false},
        {"moved touch cancels",
         {touch(Press, 3), touch(Move, 3, 0, -12), touch(Release, 3, 0, -12)},
         0,
         false},
        {"another finger's release is not ours", {touch(Press, 3), touch(Release, 4)}, 0, true},
        {"another finger's move is not ours",
         {touch(Press, 3), touch(Move, 4, 50, 50), touch(Release, 3)},
         1,
         false},
        {"a second finger cannot take the key",
         {touch(Press, 3), touch(Press, 4), touch(Release, 4)},
         0,
         true},
        {"touch cancel ends a touch press",
         {touch(Press, 3), cancel(CancelTouch), touch(Release, 3)},
         0,
         false},
        {"touch cancel leaves a mouse press", {mouse(Press), cancel(CancelTouch), mouse(Release)}, 1, false},
        {"a touch cannot release a mouse press", {mouse(Press), touch(Release, 0)}, 0, true},
        {"the mouse cannot release a touch press",
         {touch(Press, 0), mouse(Release), mouse(Move, 40, 0)},
         0,
         true},
        {"a touch press while the mouse holds the key",
         {mouse(Press), touch(Press, 1), mouse(Release)},
         1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tracker for each row, since some rows end with a press still held that would block
        // the next row's first press.
        tap::Tracker tracker;
        int taps = 0;
        for (const Step& step : c.steps) {
            const tap::Point at{step.x, step.y};
            Outcome outcome = Outcome::None;
            switch (step.action) {
                case Press:
                case PressOffBody:
                    // Both press actions share this call and differ only in the flag, which is
                    // false for PressOffBody. The drag distance is given here alone; later moves
                    // and releases pass just their position.
                    outcome = tracker.press(step.pointer, step.id, at, step.action == Press, kDragDistance);
                    break;
                case Move:
                    outcome = tracker.move(step.pointer, step.id, at);
                    break;
                case Release:
                    outcome = tracker.release(step.pointer, step.id, at);
                    break;
                case Cancel:
                    outcome = tracker.cancel();
                    break;
                case CancelTouch:
                    outcome = tracker.cancelTouch();
                    break;
            }
            if (outcome == Outcome::Tapped) ++taps;
        }
        EXPECT_EQ(taps, c.taps);
        EXPECT_EQ(tracker.pressed(), c.heldAtEnd);
    }
}

// Each change is reported once, so the key shows it once: pressed, then tapped or cancelled.
TEST(TapTracker, ReportsEachChangeOnce) {
    // One tracker serves the whole sequence, so each expectation depends on the calls before it.
    tap::Tracker tracker;
    EXPECT_EQ(tracker.press(Pointer::Touch, 2, {0, 0}, true, kDragDistance), Outcome::Pressed);
    EXPECT_EQ(tracker.move(Pointer::Touch, 2, {1, 1}), Outcome::None);
    EXPECT_EQ(tracker.move(Pointer::Touch, 2, {20, 0}), Outcome::Cancelled);
    // The touch was cancelled at 20, so going further, releasing and cancelling again all report
    // None.
    EXPECT_EQ(tracker.move(Pointer::Touch, 2, {40, 0}), Outcome::None);
    EXPECT_EQ(tracker.release(Pointer::Touch, 2, {40, 0}), Outcome::None);
    EXPECT_EQ(tracker.cancel(), Outcome::None);
    // A cancelled touch leaves the tracker free for a new press, even from the other pointer.
    EXPECT_EQ(tracker.press(Pointer::Mouse, -1, {0, 0}, true, kDragDistance), Outcome::Pressed);
    // Travel of 9 from the new press stays below 10, so this release taps.
    EXPECT_EQ(tracker.release(Pointer::Mouse, -1, {0, 9}), Outcome::Tapped);
}

}  // namespace
