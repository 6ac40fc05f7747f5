#include "host/window_host.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <optional>

#include "channel/window_channel.h"
#include "host/first_frame.h"
#include "host/native_window.h"
#include "host/pinned_size.h"
#include "host/window_placement.h"

using method_codec::MethodCall;
using method_codec::Reply;

namespace {

// Hands the drag to the window manager, by the window system's own request where it has one,
// else by Qt's; false where neither can move the window.
bool startSystemMove(QWidget& window, QPoint pointer) {
    QWindow* handle = window.windowHandle();
    if (!handle) return false;
    if (const std::optional<bool> moved = native_window::startMove(window, pointer)) return *moved;
    return handle->startSystemMove();
}

}  // namespace

WindowHost::WindowHost(BinaryMessenger& messenger, Screen screen)
    : _window(std::move(screen.widget)),
      _channel(messenger, window_channel::kName),
      _shape(*_window, std::move(screen.outline), _compositor.isCompositing()),
      _dragAnchor([this] { return _window->pos(); }),
      _monitorFit(*_window, screen.titleBarHeight) {
    // Every hint spelled out, replacing the full set a new window gets, the maximize button among
    // them: the title bar offers minimize and close only.
    _window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    _window->setAttribute(Qt::WA_TranslucentBackground);
    _window->setWindowTitle(screen.title);
    _window->installEventFilter(this);
    connect(&_compositor, &CompositorWatch::compositingChanged, this,
            [this](bool compositing) { _shape.setCompositing(compositing); });
    _channel.setMethodCallHandler([this](const MethodCall& call) { return _onMethodCall(call); });
}

WindowHost::~WindowHost() {
    _channel.setMethodCallHandler(nullptr);
    _stopFollowingPointer();
}

void WindowHost::show() {
    const QSize minimum = _window->minimumSizeHint();
    if (minimum.isValid()) _window->setMinimumSize(minimum);
    QSize size = _window->sizeHint();
    if (const QScreen* monitor = QGuiApplication::primaryScreen()) {
        const QRect area = monitor->availableGeometry();
        _window->setMinimumSize(minimumOnArea(area, _window->minimumSize()));
        size = openingSize(area, size, _window->minimumSize());
        _window->resize(size);
        _window->move(openingPosition(area, size));
    } else {
        _window->resize(size);
    }
    _window->winId();  // the native window, before it shows
    pinSize(*_window);
    QWindow& handle = *_window->windowHandle();
    _dragAnchor.watch(handle);
    paintAhead(*_window);
    // The first resize event, sent as the window shows, cuts it to its outline (see eventFilter).
    _window->show();
    native_window::refuseMaximize(*_window);
    native_window::closeWhenDestroyedElsewhere(*_window);
    // The shape lives on the native window, which needs cutting again on a monitor of another scale.
    connect(&handle, &QWindow::screenChanged, this, &WindowHost::_reshape, Qt::UniqueConnection);
    _monitorFit.follow();
    paintFirstFrameNow(*_window);
}

Reply WindowHost::_onMethodCall(const MethodCall& call) {
    if (call.method == window_channel::kStartDrag)
        _startDrag();
    else if (call.method == window_channel::kMinimize)
        _window->showMinimized();
    else if (call.method == window_channel::kClose && native_window::closeEndsProgram())
        QCoreApplication::exit(0);
    else if (call.method == window_channel::kClose)
        _window->close();
    else if (call.method == window_channel::kShowWindowMenu)
        native_window::showWindowMenu(*_window, QCursor::pos());
    else
        return Reply::failure(
            {"unknown_method", "no method \"" + call.method + "\" on " + window_channel::kName, {}});
    return Reply::success();
}

void WindowHost::_startDrag() {
    // The request arrives a turn after the press; a button already released ends it.
    if (_following || _awaitingDistance || !(QGuiApplication::mouseButtons() & Qt::LeftButton)) return;
    const DragAnchor::Press press =
        _dragAnchor.heldPress().value_or(DragAnchor::Press{QCursor::pos(), _window->pos()});
    // Some compositors (KWin) start their move from where the pointer is when asked, others
    // (mutter, weston) from the press: asked at once, before the pointer moves, both are exact.
    if (!native_window::placesOwnWindow() ||
        (QCursor::pos() - press.pointer).manhattanLength() >= QApplication::startDragDistance())
        return _handOverDrag(press);
    _awaitingDistance = press;
    qApp->installEventFilter(this);
}

void WindowHost::_handOverDrag(const DragAnchor::Press& press) {
    // By now the pointer may have left the pressed point by the drag distance and more: the window
    // catches up first, so that the system's move starts with the pressed point under the pointer.
    const QPoint pointer = QCursor::pos();
    if (native_window::placesOwnWindow()) _window->move(press.windowUnder(pointer));
    if (startSystemMove(*_window, pointer)) return;
    // No window manager to move us: follow the pointer until the button is released.
    _following = press;
    qApp->installEventFilter(this);
}

void WindowHost::_stopFollowingPointer() {
    if (!_following && !_awaitingDistance) return;
    _following.reset();
    _awaitingDistance.reset();
    qApp->removeEventFilter(this);
    native_window::refuseMaximize(*_window);
}

void WindowHost::_reshape() {
    native_window::refuseMaximize(*_window);
    _shape.refit();
}

bool WindowHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _window.get() && event->type() == QEvent::Resize) _reshape();
    // Qt rewrites the window's size hints when it places the window.
    if (watched == _window.get() && event->type() == QEvent::Move && !_following)
        native_window::refuseMaximize(*_window);
    if (_awaitingDistance && event->type() == QEvent::MouseMove) {
        const QPoint pointer = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if ((pointer - _awaitingDistance->pointer).manhattanLength() < QApplication::startDragDistance())
            return false;
        const DragAnchor::Press press = *_awaitingDistance;
        _stopFollowingPointer();
        _handOverDrag(press);
        return false;
    }
    if (!_following && !_awaitingDistance) return false;
    if (event->type() == QEvent::MouseMove && _following) {
        const QPoint pointer = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        _window->move(_following->windowUnder(pointer));
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        _stopFollowingPointer();
    }
    return false;
}
