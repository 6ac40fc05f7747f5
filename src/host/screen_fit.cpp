/*
 * Refits a window after its screen changes geometry or density, or after it lands on another
 * screen. follow() listens to the native window, _watch() swaps the listeners on the current
 * screen, and both lead through _fitSoon() to one fit() on a later turn of the event loop. fit()
 * resizes first and then places that new size.
 */
#include "host/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

#include "host/window_placement.h"

ScreenFit::ScreenFit(QWidget& window, int titleBarHeight)
    : _window(window), _titleBarHeight(titleBarHeight) {}

void ScreenFit::follow() {
    QWindow* handle = _window.windowHandle();
    if (!handle) return;
    connect(handle, &QWindow::screenChanged, this, [this](QScreen* screen) {
        _watch(screen);
        // False: a window lying across two screens stays put while its title bar is on an area.
        _fitSoon(false);
    });
    _watch(handle->screen());
}

void ScreenFit::_watch(QScreen* screen) {
    for (const QMetaObject::Connection& connection : std::as_const(_screenConnections))
        disconnect(connection);
    // Without dropping these, a screen the window has left would still trigger fits.
    _screenConnections.clear();
    _screen = screen;
    if (!screen) return;
    const auto fitSoon = [this] { _fitSoon(true); };
    _screenConnections = {
        connect(screen, &QScreen::availableGeometryChanged, this, fitSoon),
        connect(screen, &QScreen::geometryChanged, this, fitSoon),
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, fitSoon),
        connect(screen, &QScreen::physicalDotsPerInchChanged, this, fitSoon),
    };
}

// A change of resolution or scale comes as several signals: the window is fitted once, after all,
// wholly onto an area when any of them asked for it.
void ScreenFit::_fitSoon(bool wholly) {
    _whollyPending = _whollyPending || wholly;
    if (_fitPending) return;
    _fitPending = true;
    QTimer::singleShot(0, this, [this] {
        // Both flags are cleared before fitting, so a signal raised by the resize or move below
        // queues another fit instead of being lost.
        const bool whollyNow = _whollyPending;
        _fitPending = false;
        _whollyPending = false;
        fit(whollyNow);
    });
}

void ScreenFit::fit(bool wholly) {
    const QScreen* screen = _screen ? _screen.data() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QSize size = openingSize(screen->availableGeometry(), _window.sizeHint(), _window.minimumSize());
    if (size != _window.size()) _window.resize(size);
    QList<QRect> areas;
    for (const QScreen* each : QGuiApplication::screens()) areas.append(each->availableGeometry());
    const QRect window(_window.pos(), size);
    // An unchanged corner means the bar already lies wholly on one area.
    const bool barOnArea = titleBarOnArea(window, _titleBarHeight, areas) == window.topLeft();
    const QPoint position = wholly || !barOnArea ? windowOnArea(window, areas) : window.topLeft();
    if (position != _window.pos()) _window.move(position);
}
