#pragma once

#include <QPointF>

#include <functional>

// The screen answers the left button alone. While any button is held, Qt hands every mouse event
// to the widget that button went down on: with the right button held on one key, a left click on
// another key or on a title-bar button would reach the first key instead, which ignores it.
// Installed on the screen's native window, this drops the other buttons' presses and releases
// and clears them from the left button's events, so that Qt routes each left press to the widget
// under it as if no other button were held.

#include <QObject>

// A right press on its own is passed to `onRightPress` (at the window's point) before it is dropped.
class LeftButtonOnly : public QObject {
public:
    std::function<void(QPointF)> onRightPress;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
