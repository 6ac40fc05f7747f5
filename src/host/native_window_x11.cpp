// The host's native seam on X11, through Qt's xcb connection. It links libxcb with its shape and
// XFixes extensions only: of Xlib it takes just the DefaultScreen macro, from the header. Under
// another Qt platform every operation leaves the window to Qt, but for what Wayland asks.

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>  // before Xlib, whose macros clash with Qt's names
#include <X11/Xlib.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "host/native_window.h"
#include "host/outline_region.h"

namespace {

// The X11 side of the application when Qt runs on xcb with a live connection, else null.
const QNativeInterface::QX11Application* x11Application() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && x11->connection() ? x11 : nullptr;
}

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

struct FreeDeleter {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t atom(xcb_connection_t* connection, const QByteArray& name) {
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.constData()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

int screenNumber(const QNativeInterface::QX11Application& x11) {
    return x11.display() ? DefaultScreen(x11.display()) : 0;
}

bool selectionHasOwner(xcb_connection_t* connection, xcb_atom_t selection) {
    if (selection == XCB_ATOM_NONE) return false;
    const XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr));
    return owner && owner->owner != XCB_NONE;
}

xcb_window_t rootWindow(const QNativeInterface::QX11Application& x11) {
    const int number = screenNumber(x11);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x11.connection()));
    for (int i = 0; screens.rem > 0; ++i, xcb_screen_next(&screens)) {
        if (i == number) return screens.data->root;
    }
    return XCB_NONE;
}

// Asks the X server to report every change of the selection's owner (XFixes), and reads those
// reports among the events Qt receives, so nothing is polled. Qt has set up XFixes on the
// connection already.
class CompositorListener : public QObject, public QAbstractNativeEventFilter {
public:
    CompositorListener(std::function<void(bool)> changed, bool& compositing,
                       const QNativeInterface::QX11Application& x11)
        : _changed(std::move(changed)),
          _connection(x11.connection()),
          _selection(atom(_connection, "_NET_WM_CM_S" + QByteArray::number(screenNumber(x11)))) {
        const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(_connection, &xcb_xfixes_id);
        const xcb_window_t root = rootWindow(x11);
        if (xfixes && xfixes->present && _selection != XCB_ATOM_NONE && root != XCB_NONE) {
            _notifyEvent = xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
            xcb_xfixes_select_selection_input(_connection, root, _selection,
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                                  XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                                  XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
        // Asked after the reports were requested, so that no change falls between the two.
        compositing = selectionHasOwner(_connection, _selection);
    }

    ~CompositorListener() override {
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (_notifyEvent < 0 || eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != _notifyEvent) return false;
        const auto* notify = static_cast<const xcb_xfixes_selection_notify_event_t*>(message);
        if (notify->selection != _selection) return false;
        _changed(notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER &&
                 notify->owner != XCB_NONE);
        return false;  // Qt may read the event too
    }

private:
    std::function<void(bool)> _changed;
    xcb_connection_t* _connection;
    xcb_atom_t _selection;
    int _notifyEvent = -1;
};

// The X connection where the window lives, if the server can shape windows, else null.
xcb_connection_t* shapeableConnection() {
    const auto* x11 = x11Application();
    if (!x11) return nullptr;
    xcb_connection_t* connection = x11->connection();
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection, &xcb_shape_id);
    return shape && shape->present ? connection : nullptr;
}

// Sets the window's shape of `kind` to `region`, in device pixels.
void setShape(xcb_connection_t* connection, xcb_window_t native, const QRegion& region,
              xcb_shape_kind_t kind) {
    std::vector<xcb_rectangle_t> rectangles;
    rectangles.reserve(static_cast<std::size_t>(region.rectCount()));
    for (const QRect& rect : region) {
        rectangles.push_back({static_cast<std::int16_t>(rect.x()), static_cast<std::int16_t>(rect.y()),
                              static_cast<std::uint16_t>(rect.width()),
                              static_cast<std::uint16_t>(rect.height())});
    }
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, native, 0, 0,
                         static_cast<std::uint32_t>(rectangles.size()), rectangles.data());
}

constexpr std::uint32_t kMoveResizeMove = 8;  // _NET_WM_MOVERESIZE_MOVE
constexpr std::uint32_t kSourceApplication = 1;
constexpr std::uint32_t kCorePointerDevice = 2;  // the X server's master pointer, as XInput 2 numbers it

// Whether the window manager lists `wanted` among what it supports.
bool supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t wanted) {
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!reply || reply->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, wanted) != atoms + count;
}

// WM_NORMAL_HINTS (ICCCM 4.1.2.3): eighteen 32-bit fields, the flags first.
constexpr std::size_t kSizeHintsFields = 18;
constexpr std::uint32_t kMinimumSizeSet = 1U << 4;
constexpr std::uint32_t kMaximumSizeSet = 1U << 5;
constexpr std::size_t kMinimumWidth = 5, kMinimumHeight = 6, kMaximumWidth = 7, kMaximumHeight = 8;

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

namespace native_window {

std::unique_ptr<QObject> watchCompositor(std::function<void(bool)> changed, bool& compositing) {
    const auto* x11 = x11Application();
    if (!x11) return nullptr;
    return std::make_unique<CompositorListener>(std::move(changed), compositing, *x11);
}

// Presses outside the outline go to whatever lies beneath, also while the corners are merely
// see-through under a compositor.
bool fitToOutline(QWidget& window, const QPainterPath& outline, bool cut) {
    if (onWayland()) {
        QWindow* handle = window.windowHandle();
        if (!handle) return false;
        // A Wayland window's mask is its surface's input region, and clips nothing it paints (the
        // widget's own mask would): set on the native window, in logical pixels.
        const QRegion region = deviceOutlineRegion(outline, 1);
        handle->setMask(region);
        if (cut) window.setMask(region);
        return true;
    }
    xcb_connection_t* connection = shapeableConnection();
    if (!connection) return false;
    const xcb_window_t native = static_cast<xcb_window_t>(window.winId());
    const QRegion region = deviceOutlineRegion(outline, window.windowHandle()->devicePixelRatio());
    setShape(connection, native, region, XCB_SHAPE_SK_INPUT);
    if (cut) setShape(connection, native, region, XCB_SHAPE_SK_BOUNDING);
    xcb_flush(connection);
    return true;
}

bool uncut(QWidget& window) {
    xcb_connection_t* connection = shapeableConnection();
    if (!connection) return false;
    xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                   static_cast<xcb_window_t>(window.winId()), 0, 0, XCB_NONE);
    xcb_flush(connection);
    return true;
}

bool placesOwnWindow() {
    return !onWayland();
}

bool closeEndsProgram() {
    return onWayland();
}

// Qt's own move would start from the pointer's last position in the window as it was before the
// host moved it to catch up, so the window manager would undo the catch-up: the request is sent
// here, starting from `pointer` itself, after the host's move on the same connection.
std::optional<bool> startMove(QWidget& window, QPoint pointer) {
    const auto* x11 = x11Application();
    if (!x11) return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t native = static_cast<xcb_window_t>(window.winId());
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, native), nullptr));
    if (!geometry) return false;
    const xcb_window_t root = geometry->root;
    const xcb_atom_t moveResize = atom(connection, "_NET_WM_MOVERESIZE");
    if (moveResize == XCB_ATOM_NONE || !supported(connection, root, moveResize)) return false;

    const QPoint device = pointer * window.windowHandle()->devicePixelRatio();
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = native;
    message.type = moveResize;
    message.data.data32[0] = static_cast<std::uint32_t>(device.x());
    message.data.data32[1] = static_cast<std::uint32_t>(device.y());
    message.data.data32[2] = kMoveResizeMove;
    message.data.data32[3] = XCB_BUTTON_INDEX_1;
    message.data.data32[4] = kSourceApplication;
    // The window manager grabs the pointer for the move, which it cannot while the press holds it.
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    return true;
}

// Mutter and KWin open their window menu for a client that asks with _GTK_SHOW_WINDOW_MENU, and
// list it as supported; other window managers (openbox) take no such request: nothing opens.
void showWindowMenu(QWidget& window, QPoint pointer) {
    const auto* x11 = x11Application();
    if (!x11 || !window.windowHandle()) return;
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = rootWindow(*x11);
    const xcb_atom_t showMenu = atom(connection, "_GTK_SHOW_WINDOW_MENU");
    if (showMenu == XCB_ATOM_NONE || !supported(connection, root, showMenu)) return;

    const QPoint device = pointer * window.windowHandle()->devicePixelRatio();
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = showMenu;
    message.data.data32[0] = kCorePointerDevice;
    message.data.data32[1] = static_cast<std::uint32_t>(device.x());
    message.data.data32[2] = static_cast<std::uint32_t>(device.y());
    // The menu grabs the pointer, which it cannot while the press holds it.
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// Window managers offer no maximize for a window they may not resize, which one whose smallest
// and largest sizes are the same is. (The Motif hints cannot say it here: openbox takes away the
// move as well as soon as they list functions.) Qt writes the size hints afresh whenever it sets
// the window's geometry, so they are pinned again after each resize, to the device pixel.
void refuseMaximize(QWidget& window) {
    const auto* x11 = x11Application();
    if (!x11 || !window.windowHandle()) return;
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t native = static_cast<xcb_window_t>(window.winId());

    std::array<std::uint32_t, kSizeHintsFields> hints{};
    const XcbReply<xcb_get_property_reply_t> current(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, native, XCB_ATOM_WM_NORMAL_HINTS,
                                                XCB_ATOM_WM_SIZE_HINTS, 0, kSizeHintsFields),
                               nullptr));
    if (current && current->format == 32 &&
        static_cast<std::size_t>(xcb_get_property_value_length(current.get())) == sizeof hints)
        std::memcpy(hints.data(), xcb_get_property_value(current.get()), sizeof hints);

    const QSize size = window.size() * window.windowHandle()->devicePixelRatio();
    hints[0] |= kMinimumSizeSet | kMaximumSizeSet;
    hints[kMinimumWidth] = hints[kMaximumWidth] = static_cast<std::uint32_t>(size.width());
    hints[kMinimumHeight] = hints[kMaximumHeight] = static_cast<std::uint32_t>(size.height());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, native, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, static_cast<std::uint32_t>(hints.size()), hints.data());
    xcb_flush(connection);
}

void closeWhenDestroyedElsewhere(QWidget& window) {
    if (!x11Application()) return;
    new DestroyedWindowFilter(window, static_cast<xcb_window_t>(window.winId()));
}

}  // namespace native_window
