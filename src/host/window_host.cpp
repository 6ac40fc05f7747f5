#include "host/window_host.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "channel/window_channel.h"
#include "host/window_loss.h"
#include "host/window_placement.h"
#include "host/window_shape.h"

using method_codec::MethodCall;
using method_codec::Reply;

WindowHost::WindowHost(BinaryMessenger& messenger, std::unique_ptr<QWidget> screen, Outline outline)
    : _window(std::move(screen)), _outline(std::move(outline)), _channel(messenger, window_channel::kName) {
    _window->setWindowFlag(Qt::FramelessWindowHint);
    _window->setAttribute(Qt::WA_TranslucentBackground);
    _window->setWindowTitle(QStringLiteral("RPN Calculator"));
    _window->installEventFilter(this);
    // Without a compositor the corners outside the outline would show black: the window is cut
    // to the outline then, and whole again once one starts.
    connect(&_compositor, &CompositorWatch::compositingChanged, this, &WindowHost::_reshape);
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
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        size = openingSize(area, size, _window->minimumSize());
        _window->resize(size);
        _window->move(openingPosition(area, size));
    } else {
        _window->resize(size);
    }
    // The first resize event, sent as the window shows, cuts it to its outline (see eventFilter).
    _window->show();
    closeWhenDestroyedElsewhere(*_window);
    // The shape lives on the native window, which needs cutting again on a screen of another scale.
    if (QWindow* handle = _window->windowHandle())
        connect(handle, &QWindow::screenChanged, this, &WindowHost::_reshape, Qt::UniqueConnection);
}

Reply WindowHost::_onMethodCall(const MethodCall& call) {
    if (call.method == window_channel::kStartDrag)
        _startDrag();
    else if (call.method == window_channel::kMinimize)
        _window->showMinimized();
    else if (call.method == window_channel::kClose)
        _window->close();
    else
        return Reply::failure(
            {"unknown_method", "no method \"" + call.method + "\" on " + window_channel::kName, {}});
    return Reply::success();
}

void WindowHost::_startDrag() {
    // The request arrives a turn after the drag began; a button already released ends it.
    if (_following || !(QGuiApplication::mouseButtons() & Qt::LeftButton)) return;
    QWindow* window = _window->windowHandle();
    if (window && window->startSystemMove()) return;
    // No window manager to move us: follow the pointer from where it is until the button is released.
    _following = true;
    _pointerAnchor = QCursor::pos();
    _windowAnchor = _window->pos();
    qApp->installEventFilter(this);
}

void WindowHost::_stopFollowingPointer() {
    if (!_following) return;
    _following = false;
    qApp->removeEventFilter(this);
}

void WindowHost::_reshape() {
    if (!_compositor.isCompositing()) {
        cutWindowToOutline(*_window, _outline());
        _cut = true;
    } else if (_cut) {
        uncutWindow(*_window);
        _cut = false;
    }
}

bool WindowHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _window.get() && event->type() == QEvent::Resize) _reshape();
    if (!_following) return false;
    if (event->type() == QEvent::MouseMove) {
        const QPoint pointer = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        _window->move(_windowAnchor + pointer - _pointerAnchor);
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        _stopFollowingPointer();
    }
    return false;
}
