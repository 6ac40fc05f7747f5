#include "host/window_host.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "host/compositor.h"
#include "host/window_channel.h"

using method_codec::MethodCall;
using method_codec::Reply;

WindowHost::WindowHost(BinaryMessenger& messenger, std::unique_ptr<QWidget> screen, Outline outline)
    : _window(std::move(screen)), _outline(std::move(outline)), _channel(messenger, window_channel::kName) {
    _window->setWindowFlag(Qt::FramelessWindowHint);
    _window->setAttribute(Qt::WA_TranslucentBackground);
    _window->setWindowTitle(QStringLiteral("RPN Calculator"));
    _window->installEventFilter(this);
    _channel.setMethodCallHandler([this](const MethodCall& call) { return _onMethodCall(call); });
}

WindowHost::~WindowHost() {
    _channel.setMethodCallHandler(nullptr);
    _stopFollowingPointer();
}

void WindowHost::show() {
    _window->resize(_window->sizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        _window->move(area.center() - QPoint(_window->width() / 2, _window->height() / 2));
    }
    // Decided once: without a compositor the corners outside the outline would show black.
    _cutToOutline = !isCompositing();
    _reshape();
    _window->show();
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
    if (_cutToOutline) _window->setMask(_outline());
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
