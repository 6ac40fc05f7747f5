/*
 * Turns pointer events into the outcomes of a single press. press() stores the pointer and its
 * start point, and later moves and the release are measured against that start until the press
 * ends.
 */
#include "calc/tap_tracker.h"

#include <cmath>

namespace tap {

bool movedPastDragDistance(Point from, Point to, double dragDistance) {
    // The sum of both axes, not the straight line: with a drag distance of 10, going 6 right and 4
    // down gives 10 and already counts.
    return std::abs(to.x - from.x) + std::abs(to.y - from.y) >= dragDistance;
}

Outcome Tracker::press(Pointer pointer, int id, Point at, bool onBody, double dragDistance) {
    if (_pressed || !onBody) return Outcome::None;
    _pressed = true;
    _pointer = pointer;
    _id = id;
    _origin = at;
    _dragDistance = dragDistance;
    return Outcome::Pressed;
}

Outcome Tracker::move(Pointer pointer, int id, Point at) {
    if (!follows(pointer, id) || !_movedTooFar(at)) return Outcome::None;
    return cancel();
}

Outcome Tracker::release(Pointer pointer, int id, Point at) {
    if (!follows(pointer, id)) return Outcome::None;
    // Measured again here, as the pointer may come up at a point that no move reported.
    if (_movedTooFar(at)) return cancel();
    _pressed = false;
    return Outcome::Tapped;
}

Outcome Tracker::cancel() {
    if (!_pressed) return Outcome::None;
    _pressed = false;
    return Outcome::Cancelled;
}

Outcome Tracker::cancelTouch() {
    return _pressed && _pointer == Pointer::Touch ? cancel() : Outcome::None;
}

bool Tracker::_movedTooFar(Point at) const {
    return movedPastDragDistance(_origin, at, _dragDistance);
}

}  // namespace tap
