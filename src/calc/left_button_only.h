#pragma once

// The screen answers the left button alone. While any button is held, Qt hands every mouse event
// to the widget that button went down on: with the right button held on one key, a left click on
// another key or on a title-bar button would reach the first key instead, which ignores it.
// Installed on the screen's native window, this drops the other buttons' presses and releases
// and clears them from the left button's events, so that Qt routes each left press to the widget
// under it as if no other button were held. The one exception is a right press that opens a menu
// (the title bar's window menu): the screen says where one may land, and that press and its release
// go through as they came.

#include <QObject>
#include <QPointF>

#include <functional>

class LeftButtonOnly : public QObject {
public:
    // `opensMenu` says whether a right press at a point of the native window opens a menu.
    explicit LeftButtonOnly(std::function<bool(QPointF)> opensMenu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(QPointF)> _opensMenu;
    bool _menuPress = false;  // the right button went down where it opens a menu
};
