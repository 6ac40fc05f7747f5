#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "host/window_functions.h"
#include "host/x11_application.h"

namespace {

// WM_NORMAL_HINTS (ICCCM 4.1.2.3): eighteen 32-bit fields, the flags first.
constexpr std::size_t kSizeHintsFields = 18;
constexpr std::uint32_t kMinimumSizeSet = 1U << 4;
constexpr std::uint32_t kMaximumSizeSet = 1U << 5;
constexpr std::size_t kMinimumWidth = 5, kMinimumHeight = 6, kMaximumWidth = 7, kMaximumHeight = 8;

}  // namespace

// Window managers offer no maximize for a window they may not resize, which one whose smallest
// and largest sizes are the same is. (The Motif hints cannot say it here: openbox takes away the
// move as well as soon as they list functions.) Qt writes the size hints afresh whenever it sets
// the window's geometry, so they are pinned again after each resize, to the device pixel.
void refuseMaximize(QWidget& window) {
    const auto* x11 = x11Application();
    if (!x11 || !window.windowHandle()) return;
    xcb_connection_t* connection = x11->connection();
    const auto native = static_cast<xcb_window_t>(window.winId());

    std::array<std::uint32_t, kSizeHintsFields> hints{};
    xcb_get_property_reply_t* current =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, native, XCB_ATOM_WM_NORMAL_HINTS,
                                                XCB_ATOM_WM_SIZE_HINTS, 0, kSizeHintsFields),
                               nullptr);
    if (current && current->format == 32 &&
        static_cast<std::size_t>(xcb_get_property_value_length(current)) == sizeof hints)
        std::memcpy(hints.data(), xcb_get_property_value(current), sizeof hints);
    std::free(current);

    const QSize size = window.size() * window.windowHandle()->devicePixelRatio();
    hints[0] |= kMinimumSizeSet | kMaximumSizeSet;
    hints[kMinimumWidth] = hints[kMaximumWidth] = static_cast<std::uint32_t>(size.width());
    hints[kMinimumHeight] = hints[kMaximumHeight] = static_cast<std::uint32_t>(size.height());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, native, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, static_cast<std::uint32_t>(hints.size()), hints.data());
    xcb_flush(connection);
}
