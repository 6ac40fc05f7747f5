#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QWidget>

#include <windows.h>

#include "host/window_functions.h"

namespace {

// Windows may still ask the window to maximize without a maximize box (a program's
// WM_SYSCOMMAND, the taskbar's menu): the request is answered as handled and goes no further.
class MaximizeRefusal : public QObject, public QAbstractNativeEventFilter {
public:
    explicit MaximizeRefusal(QWidget& window) : QObject(&window), _window(window) {
        setObjectName(QStringLiteral("maximizeRefusal"));
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override {
        if (type != "windows_generic_MSG") return false;
        const auto* msg = static_cast<const MSG*>(message);
        if (msg->message != WM_SYSCOMMAND || (msg->wParam & 0xFFF0) != SC_MAXIMIZE) return false;
        if (msg->hwnd != reinterpret_cast<HWND>(_window.internalWinId())) return false;
        *result = 0;
        return true;
    }

private:
    QWidget& _window;
};

}  // namespace

// Qt leaves out WS_MAXIMIZEBOX for the window's flags; SC_MAXIMIZE is refused as well.
void refuseMaximize(QWidget& window) {
    if (window.findChild<QObject*>(QStringLiteral("maximizeRefusal"), Qt::FindDirectChildrenOnly)) return;
    QCoreApplication::instance()->installNativeEventFilter(new MaximizeRefusal(window));
}
