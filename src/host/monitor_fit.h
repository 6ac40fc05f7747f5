#pragma once

// Keeps a shown top-level window fitted to the monitors: when the available area of its monitor
// changes (a new resolution, scale or panel), the window takes the size it would open at there and
// comes wholly back onto an available area, moved the least. When it moves to another monitor (also
// when its monitor goes away) it takes the size it would open at there; it moves only when its title
// bar is no longer wholly on an available area, and then comes wholly back onto one: a window being
// dragged across monitors is not pulled away from the pointer.

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QScreen;
class QWidget;

class MonitorFit : public QObject {
public:
    // `titleBarHeight`: the band along the window's top by which it is dragged.
    MonitorFit(QWidget& window, int titleBarHeight);

    // Follows the window's native window from now on; call once it is shown.
    void follow();
    // Sizes and places the window for the monitors as they are now; `wholly`: brings all of it onto
    // an available area even where its title bar already lies on one.
    void fit(bool wholly);

private:
    void _watch(QScreen* monitor);
    void _fitSoon(bool wholly);

    QWidget& _window;
    int _titleBarHeight;
    QPointer<QScreen> _monitor;
    QList<QMetaObject::Connection> _monitorConnections;
    bool _fitPending = false;
    bool _whollyPending = false;
};
