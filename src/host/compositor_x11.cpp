/*
 * Finds out on X11 whether a compositing manager runs by asking who owns the screen's _NET_WM_CM_S
 * selection. The Listener's constructor interns the selection's atom, requests XFixes reports on
 * the root window, installs itself as a native event filter and only then reads the current owner.
 * Later changes arrive as events in nativeEventFilter.
 */
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>  // before Xlib, whose macros clash with Qt's names
#include <X11/Xlib.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <memory>

#include "host/compositor.h"
#include "host/x11_application.h"

namespace {

// XCB allocates replies with malloc and leaves freeing them to the caller.
struct FreeDeleter {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

int screenNumber(const QNativeInterface::QX11Application& x11) {
    return x11.display() ? DefaultScreen(x11.display()) : 0;
}

xcb_atom_t compositorSelection(const QNativeInterface::QX11Application& x11) {
    // For screen 0 the name is "_NET_WM_CM_S0". The 0 passed as only_if_exists makes the server
    // create a missing atom, so the selection can be watched before any manager has claimed it.
    xcb_connection_t* connection = x11.connection();
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screenNumber(x11));
    const XcbReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.constData()),
        nullptr));
    return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool selectionHasOwner(xcb_connection_t* connection, xcb_atom_t selection) {
    if (selection == XCB_ATOM_NONE) return false;
    const XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr));
    // A failed request gives a null reply, which counts as no owner.
    return owner && owner->owner != XCB_NONE;
}

xcb_window_t rootWindow(const QNativeInterface::QX11Application& x11) {
    const int number = screenNumber(x11);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x11.connection()));
    // XCB offers the screens only as a list, so this steps to the one at the wanted index.
    for (int i = 0; screens.rem > 0; ++i, xcb_screen_next(&screens)) {
        if (i == number) return screens.data->root;
    }
    return XCB_NONE;
}

}  // namespace

// Asks the X server to report every change of the selection's owner, and reads those reports
// among the events Qt receives. Qt has set up XFixes on the connection already.
class CompositorWatch::Listener : public QAbstractNativeEventFilter {
public:
    Listener(CompositorWatch& watch, const QNativeInterface::QX11Application& x11)
        : _watch(watch), _connection(x11.connection()), _selection(compositorSelection(x11)) {
        const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(_connection, &xcb_xfixes_id);
        const xcb_window_t root = rootWindow(x11);
        if (xfixes && xfixes->present && _selection != XCB_ATOM_NONE && root != XCB_NONE) {
            // The server assigns each extension its first event number at run time, so the code to
            // compare with is computed here.
            _notifyEvent = xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
            // Besides a new owner, the masks cover the owner's window being destroyed and its
            // client disconnecting, so a manager that crashes is noticed too.
            xcb_xfixes_select_selection_input(_connection, root, _selection,
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                                  XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                                  XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
        // Asked after the reports were requested, so that no change falls between the two.
        _watch._compositing = selectionHasOwner(_connection, _selection);
    }

    ~Listener() override {
        // The application object may already be gone when the watch is destroyed.
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        // _notifyEvent stays -1 when no reports were requested.
        if (_notifyEvent < 0 || eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit only marks events sent by another client, so it is masked off before
        // comparing.
        if ((event->response_type & 0x7F) != _notifyEvent) return false;
        const auto* notify = static_cast<const xcb_xfixes_selection_notify_event_t*>(message);
        // Reports for other selections on this connection share the event number.
        if (notify->selection != _selection) return false;
        _watch.setCompositing(notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER &&
                              notify->owner != XCB_NONE);
        return false;  // Qt may read the event too
    }

private:
    CompositorWatch& _watch;
    xcb_connection_t* _connection;
    xcb_atom_t _selection;
    int _notifyEvent = -1;
};

CompositorWatch::CompositorWatch(QObject* parent) : QObject(parent) {
    // Without an X11 application no listener is made, and _compositing keeps its initial true.
    if (const auto* x11 = x11Application()) _listener = std::make_unique<Listener>(*this, *x11);
}

CompositorWatch::~CompositorWatch() = default;
