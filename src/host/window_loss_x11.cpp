#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <xcb/xcb.h>

#include "host/window_loss.h"
#include "host/x11_application.h"

namespace {

// Reads the X server's report that the window was destroyed (Qt selects structure events on its
// windows, so it arrives unasked), and from then on the errors the server answers to what Qt
// still sends the dead window while it closes: expected, not worth a warning.
class DestroyedWindowFilter : public QObject, public QAbstractNativeEventFilter {
public:
    DestroyedWindowFilter(QWidget& window, xcb_window_t id) : QObject(&window), _window(&window), _id(id) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~DestroyedWindowFilter() override {
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const int type = event->response_type & 0x7F;
        if (type == XCB_DESTROY_NOTIFY &&
            static_cast<const xcb_destroy_notify_event_t*>(message)->window == _id) {
            _destroyed = true;
            // Queued: Qt finishes with this event before the window is closed.
            QTimer::singleShot(0, this, [window = _window] {
                if (window) window->close();
            });
            return false;
        }
        return _destroyed && type == 0 &&
               static_cast<const xcb_generic_error_t*>(message)->resource_id == _id;
    }

private:
    QPointer<QWidget> _window;
    xcb_window_t _id;
    bool _destroyed = false;
};

}  // namespace

void closeWhenDestroyedElsewhere(QWidget& window) {
    if (!x11Application()) return;
    new DestroyedWindowFilter(window, static_cast<xcb_window_t>(window.winId()));
}
