// Prints a window's bounding shape row by row as "ROW LEFT RIGHT" (window pixels, RIGHT one past
// the last pixel), or "unshaped" when the window has no shape of its own. With "input", the
// region that takes the pointer's presses instead, the same way.
// Usage: x11_shape_rows WINDOW_ID [input]   (the display comes from DISPLAY)

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

int main(int argc, char** argv) {
    const bool input = argc == 3 && std::strcmp(argv[2], "input") == 0;
    if (argc != 2 && !input) {
        std::fprintf(stderr, "usage: x11_shape_rows WINDOW_ID [input]\n");
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "x11_shape_rows: cannot open the display\n");
        return 1;
    }
    xcb_shape_query_extents_reply_t* extents =
        xcb_shape_query_extents_reply(connection, xcb_shape_query_extents(connection, window), nullptr);
    if (!extents) {
        std::fprintf(stderr, "x11_shape_rows: no window 0x%x\n", window);
        return 1;
    }
    // The input region has no such flag: a window without one of its own reports a single
    // rectangle, the whole window, so prints every row full.
    const bool shaped = input || extents->bounding_shaped;
    std::free(extents);
    if (!shaped) {
        std::printf("unshaped\n");
        xcb_disconnect(connection);
        return 0;
    }
    xcb_shape_get_rectangles_reply_t* reply = xcb_shape_get_rectangles_reply(
        connection,
        xcb_shape_get_rectangles(connection, window, input ? XCB_SHAPE_SK_INPUT : XCB_SHAPE_SK_BOUNDING),
        nullptr);
    if (!reply) {
        std::fprintf(stderr, "x11_shape_rows: no shape for window 0x%x\n", window);
        return 1;
    }
    // Leftmost and rightmost edge of each row.
    std::map<int, std::pair<int, int>> rows;
    const xcb_rectangle_t* rectangles = xcb_shape_get_rectangles_rectangles(reply);
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i) {
        const xcb_rectangle_t& r = rectangles[i];
        for (int y = r.y; y < r.y + r.height; ++y) {
            auto [row, fresh] = rows.try_emplace(y, r.x, r.x + r.width);
            if (!fresh)
                row->second = {std::min(row->second.first, int(r.x)),
                               std::max(row->second.second, r.x + r.width)};
        }
    }
    for (const auto& [y, span] : rows) std::printf("%d %d %d\n", y, span.first, span.second);
    std::free(reply);
    xcb_disconnect(connection);
    return 0;
}
