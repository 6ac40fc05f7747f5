/*
 * Turns Qt's screen signals into one deferred refit of the window's minimum size, size and
 * position. A change of screen re-aims the per-screen connections and asks for a gentle fit, while
 * a change within the watched screen asks for a whole one. Both requests meet in two pending
 * flags, which a zero-delay timer reads and clears before fitting.
 */
#include "host/monitor_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

#include "host/pinned_size.h"
#include "host/window_placement.h"

MonitorFit::MonitorFit(QWidget& window, int titleBarHeight)
    : _window(window), _titleBarHeight(titleBarHeight) {}

// Without a native window this connects nothing, so a call made too early has no effect.
void MonitorFit::follow() {
    QWindow* handle = _window.windowHandle();
    if (!handle) return;
    connect(handle, &QWindow::screenChanged, this, [this](QScreen* monitor) {
        _watch(monitor);
        _fitSoon(false);
    });
    _watch(handle->screen());
}

void MonitorFit::_watch(QScreen* monitor) {
    // Drop the previous monitor's signals first, or its changes would go on refitting a window
    // that has left it.
    for (const QMetaObject::Connection& connection : std::as_const(_monitorConnections))
        disconnect(connection);
    _monitorConnections.clear();
    _monitor = monitor;
    if (!monitor) return;
    const auto fitSoon = [this] { _fitSoon(true); };
    _monitorConnections = {
        connect(monitor, &QScreen::availableGeometryChanged, this, fitSoon),
        connect(monitor, &QScreen::geometryChanged, this, fitSoon),
        connect(monitor, &QScreen::logicalDotsPerInchChanged, this, fitSoon),
        connect(monitor, &QScreen::physicalDotsPerInchChanged, this, fitSoon),
    };
}

// A change of resolution or scale comes as several signals: the window is fitted once, after all,
// wholly onto an area when any of them asked for it.
void MonitorFit::_fitSoon(bool wholly) {
    _whollyPending = _whollyPending || wholly;
    if (_fitPending) return;
    _fitPending = true;
    QTimer::singleShot(0, this, [this] {
        const bool whollyNow = _whollyPending;
        // Cleared before fitting, so that a signal raised by the fit itself schedules another
        // round instead of being swallowed.
        _fitPending = false;
        _whollyPending = false;
        fit(whollyNow);
    });
}

void MonitorFit::fit(bool wholly) {
    const QScreen* monitor = _monitor ? _monitor.data() : QGuiApplication::primaryScreen();
    if (!monitor) return;
    const QRect area = monitor->availableGeometry();
    // A widget without a layout hints (-1, -1), which expandedTo raises to (0, 0).
    const QSize minimum = minimumOnArea(area, _window.minimumSizeHint().expandedTo(QSize(0, 0)));
    if (minimum != _window.minimumSize()) _window.setMinimumSize(minimum);
    const QSize size = openingSize(area, _window.sizeHint(), minimum);
    // Also at the same size: a new minimum size unpinned the native window.
    resizePinned(_window, size);
    QList<QRect> areas;
    for (const QScreen* each : QGuiApplication::screens()) areas.append(each->availableGeometry());
    const QRect window(_window.pos(), size);
    // An unchanged position means the bar already lies on an area; without `wholly` the window
    // then stays put.
    const bool barOnArea = titleBarOnArea(window, _titleBarHeight, areas) == window.topLeft();
    const QPoint position = wholly || !barOnArea ? windowOnArea(window, areas) : window.topLeft();
    if (position != _window.pos()) _window.move(position);
}
