#pragma once

// Follows one press of a key from its start to a tap or a cancel, for the mouse and for touch
// points alike, without Qt: the key feeds it its pointer events and acts on the outcome.
//   A press starts on the key's body only, and only while no press is in progress.
//   The press follows the pointer that started it: the mouse, or one touch point by its id.
//   Moving it the drag distance or more from where it started cancels it for good.
//   Releasing it where it started (within the drag distance) is a tap.

namespace tap {

enum class Pointer { Mouse, Touch };

struct Point {
    double x = 0;
    double y = 0;
};

// Whether a pointer that went down at `from` and is now at `to` has moved the drag distance or
// more, as a Manhattan length: from then on the press is a drag, no longer a tap.
bool movedPastDragDistance(Point from, Point to, double dragDistance);

enum class Outcome {
    None,       // nothing changed
    Pressed,    // a press began: show the key held down
    Cancelled,  // the press ended without a tap
    Tapped,     // the press ended as a tap: act
};

class Tracker {
public:
    bool pressed() const { return _pressed; }
    // Whether the press in progress follows this pointer (`id` tells touch points apart).
    bool follows(Pointer pointer, int id) const {
        return _pressed && _pointer == pointer && (pointer == Pointer::Mouse || _id == id);
    }

    // `onBody` says whether `at` lies on the key's body; `dragDistance` is the largest movement,
    // as a Manhattan length, below which the press stays a tap.
    Outcome press(Pointer pointer, int id, Point at, bool onBody, double dragDistance);
    Outcome move(Pointer pointer, int id, Point at);
    Outcome release(Pointer pointer, int id, Point at);
    // Ends the press in progress, whatever pointer it follows (the key was hidden, disabled...).
    Outcome cancel();
    // Ends the press in progress if a touch point holds it (the system took the touches back).
    Outcome cancelTouch();

private:
    bool _movedTooFar(Point at) const;

    bool _pressed = false;
    Pointer _pointer = Pointer::Mouse;
    int _id = -1;
    Point _origin;
    double _dragDistance = 0;
};

}  // namespace tap
