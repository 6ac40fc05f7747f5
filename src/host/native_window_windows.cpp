// The host's native seam on Windows: the maximize refusal and the system menu are its own; the
// rest is native_window_fallback.cpp's.

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QWidget>

#include <initializer_list>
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

// Windows programs with a title bar of their own open the system menu on a right click there, at
// the pointer: Move, Minimize and Close work; Size, Maximize and Restore are greyed, this window
// having one size. The chosen command goes to the window as the menu's own would.
void showWindowMenu(QWidget& window, QPoint) {
    const HWND handle = reinterpret_cast<HWND>(window.winId());
    const HMENU menu = GetSystemMenu(handle, FALSE);
    if (!menu) return;
    for (const UINT command : {UINT{SC_SIZE}, UINT{SC_MAXIMIZE}, UINT{SC_RESTORE}})
        EnableMenuItem(menu, command, MF_BYCOMMAND | MF_GRAYED);
    for (const UINT command : {UINT{SC_MOVE}, UINT{SC_MINIMIZE}, UINT{SC_CLOSE}})
        EnableMenuItem(menu, command, MF_BYCOMMAND | MF_ENABLED);
    POINT pointer{};  // in the device pixels the menu is placed in
    GetCursorPos(&pointer);
    SetForegroundWindow(handle);  // else the menu stays open when clicked outside
    const BOOL command = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                                        pointer.x, pointer.y, 0, handle, nullptr);
    if (command != 0) PostMessageW(handle, WM_SYSCOMMAND, static_cast<WPARAM>(command), 0);
}

// Qt leaves out WS_MAXIMIZEBOX for the window's flags; SC_MAXIMIZE is refused as well.
void refuseMaximize(QWidget& window) {
    if (window.findChild<QObject*>(QStringLiteral("maximizeRefusal"), Qt::FindDirectChildrenOnly)) return;
    QCoreApplication::instance()->installNativeEventFilter(new MaximizeRefusal(window));
}

}  // namespace native_window
