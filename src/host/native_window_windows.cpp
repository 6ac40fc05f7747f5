// The host's native seam on Windows: only the maximize refusal is its own; the rest is
// native_window_fallback.cpp's.

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QWidget>

#include <windows.h>

#include "host/native_window.h"

namespace {

// Windows may still ask the window to maximize without a maximize box (a program's
// WM_SYSCOMMAND, the taskbar's menu): the request is answered as handled and goes no further.
// Where the window is maximized without asking (ShowWindow(SW_MAXIMIZE); Wine does so for another
// program's SC_MAXIMIZE), the move is cancelled as it begins: the window keeps its place and size
// and is not marked maximized.
class MaximizeRefusal : public QObject, public QAbstractNativeEventFilter {
public:
    explicit MaximizeRefusal(QWidget& window) : QObject(&window), _window(window) {
        setObjectName(QStringLiteral("maximizeRefusal"));
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override {
        if (type != "windows_generic_MSG") return false;
        const auto* msg = static_cast<const MSG*>(message);
        if (msg->hwnd != reinterpret_cast<HWND>(_window.internalWinId())) return false;
        if (msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == SC_MAXIMIZE) {
            *result = 0;
            return true;
        }
        if (msg->message == WM_WINDOWPOSCHANGING && IsZoomed(msg->hwnd)) {
            SetWindowLongPtrW(msg->hwnd, GWL_STYLE,
                              GetWindowLongPtrW(msg->hwnd, GWL_STYLE) & ~LONG_PTR{WS_MAXIMIZE});
            reinterpret_cast<WINDOWPOS*>(msg->lParam)->flags |= SWP_NOMOVE | SWP_NOSIZE;
        }
        return false;
    }

private:
    QWidget& _window;
};

}  // namespace

namespace native_window {

// Qt leaves out WS_MAXIMIZEBOX for the window's flags; SC_MAXIMIZE is refused as well.
void refuseMaximize(QWidget& window) {
    if (window.findChild<QObject*>(QStringLiteral("maximizeRefusal"), Qt::FindDirectChildrenOnly)) return;
    QCoreApplication::instance()->installNativeEventFilter(new MaximizeRefusal(window));
}

}  // namespace native_window
