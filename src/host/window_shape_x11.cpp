#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <vector>

#include "host/outline_region.h"
#include "host/window_shape_native.h"
#include "host/x11_application.h"

namespace {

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

}  // namespace

// The shapes go straight to the native window, in device pixels. Presses outside the outline go to
// whatever lies beneath, also while the corners are merely see-through under a compositor.
bool fitNativeWindow(QWidget& window, const QPainterPath& outline, bool cut) {
    xcb_connection_t* connection = shapeableConnection();
    if (!connection) return false;
    const auto native = static_cast<xcb_window_t>(window.winId());
    const QRegion region = deviceOutlineRegion(outline, window.windowHandle()->devicePixelRatio());
    setShape(connection, native, region, XCB_SHAPE_SK_INPUT);
    if (cut) setShape(connection, native, region, XCB_SHAPE_SK_BOUNDING);
    xcb_flush(connection);
    return true;
}

bool uncutNativeWindow(QWidget& window) {
    xcb_connection_t* connection = shapeableConnection();
    if (!connection) return false;
    xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                   static_cast<xcb_window_t>(window.winId()), 0, 0, XCB_NONE);
    xcb_flush(connection);
    return true;
}
