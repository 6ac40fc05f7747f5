#pragma once

// Helpers for the tests of the keys, the keypad and their images: a key of the table by its label,
// mouse events sent straight to one widget (bypassing the window's routing), and a clock for
// animations that moves only when a test says so.

#include <QAnimationDriver>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <stdexcept>
#include <string>
#include <string_view>

#include "calc/key.h"
#include "pump.h"

// The key table's entry for `label`; throws (failing the test) when there is none.
inline const CalculatorKey& tableKey(std::string_view label) {
    for (const KeyRow row : kKeyRows) {
        for (const CalculatorKey& key : row) {
            if (key.label() == label) return key;
        }
    }
    throw std::invalid_argument("no key " + std::string(label));
}

// Sends one mouse event to `widget` at `pos` (widget coordinates).
inline void sendMouse(QWidget* widget, QEvent::Type type, QPointF pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons) {
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void press(QWidget* widget, QPointF pos, Qt::MouseButton button = Qt::LeftButton) {
    sendMouse(widget, QEvent::MouseButtonPress, pos, button, button);
}
inline void moveTo(QWidget* widget, QPointF pos, Qt::MouseButtons held = Qt::LeftButton) {
    sendMouse(widget, QEvent::MouseMove, pos, Qt::NoButton, held);
}
inline void release(QWidget* widget, QPointF pos, Qt::MouseButton button = Qt::LeftButton) {
    sendMouse(widget, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

// Drives every animation by hand while it exists.
class ManualAnimationClock : public QAnimationDriver {
public:
    ManualAnimationClock() { install(); }
    ~ManualAnimationClock() override { uninstall(); }
    ManualAnimationClock(const ManualAnimationClock&) = delete;
    ManualAnimationClock& operator=(const ManualAnimationClock&) = delete;

    void advanceBy(qint64 ms) {
        // Freshly started animations register with the clock through queued calls.
        pumpEvents();
        _elapsed += ms;
        advance();
    }
    qint64 elapsed() const override { return _elapsed; }

protected:
    // Time starts again with each run of animations, as with Qt's own clock: an animation started
    // after a pause would otherwise jump by the whole pause at its first step.
    void start() override {
        _elapsed = 0;
        QAnimationDriver::start();
    }

private:
    qint64 _elapsed = 0;
};
