#pragma once

// Remembers where the last primary-button press on a window landed, so that a window drag asked
// for later (once the pointer has gone past the drag distance) can keep the pressed point under
// the pointer instead of starting from wherever the pointer has got to by then.

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

class QWindow;

class DragAnchor : public QObject {
public:
    struct Press {
        QPoint pointer;  // global, in logical pixels
        QPoint window;   // the window's position at that moment

        // Where the window goes so that the pressed point lies under `pointerNow`.
        QPoint windowUnder(QPoint pointerNow) const { return window + (pointerNow - pointer); }
    };

    // `position` reports the window's position as the host moves it (its frame's top-left).
    explicit DragAnchor(std::function<QPoint()> position);

    // Watches the presses that reach `window`; may be called again for a new native window.
    void watch(QWindow& window);
    // The last left-button press, until that button is released.
    std::optional<Press> heldPress() const { return _held; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<QPoint()> _position;
    std::optional<Press> _held;
};
