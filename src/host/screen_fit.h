#pragma once

// Keeps a shown top-level window fitted to the screens: when the available area of its screen
// changes (a new resolution, scale or panel), or it moves to another screen (also when its
// screen goes away), the window takes the size it would open at there, and a title bar no longer
// wholly on an available area comes back onto one.

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QScreen;
class QWidget;

class ScreenFit : public QObject {
public:
    // `titleBarHeight`: the band along the window's top by which it is dragged.
    ScreenFit(QWidget& window, int titleBarHeight);

    // Follows the window's native window from now on; call once it is shown.
    void follow();
    // Sizes and places the window for the screens as they are now.
    void fit();

private:
    void _watch(QScreen* screen);
    void _fitSoon();

    QWidget& _window;
    int _titleBarHeight;
    QPointer<QScreen> _screen;
    QList<QMetaObject::Connection> _screenConnections;
    bool _fitPending = false;
};
