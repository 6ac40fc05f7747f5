// Checks the calculator's window as Windows sees it, found by its title. Each argument names a
// step, run in order; each prints what it saw, and the first that fails ends the program with 1.
//   styles     WS_MINIMIZEBOX and WS_SYSMENU on (taskbar menu, Alt+F4, Win+D), WS_MAXIMIZEBOX off,
//              and no WS_EX_TOOLWINDOW (a taskbar button and an Alt+Tab entry)
//   maximize   WM_SYSCOMMAND SC_MAXIMIZE leaves the window's rectangle as it was, not zoomed
//   minimize   SC_MINIMIZE leaves it iconic
//   restore    SC_RESTORE brings it back where it was
//   close      SC_CLOSE (posted: the program ends, its exit status is the caller's to check)
//   menu       a popup menu shows with its top-left corner at the pointer, within 2 px (the
//              system menu a right click on the title bar opens; it stays open)

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <windows.h>

namespace {

HWND window = nullptr;
RECT shown{};

bool check(bool holds, const char* what) {
    std::printf("%s: %s\n", holds ? "ok" : "FAIL", what);
    return holds;
}

// Waits up to five seconds for `done`.
template <typename Done>
bool within(Done done) {
    for (int tries = 0; tries < 50; ++tries) {
        if (done()) return true;
        Sleep(100);
    }
    return done();
}

RECT rectangle() {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Whether the window's rectangle is `expected`, saying what it is when not.
bool rectIs(const RECT& expected) {
    const RECT now = rectangle();
    if (sameRect(now, expected)) return true;
    std::printf("  the rectangle is (%ld, %ld)-(%ld, %ld), was (%ld, %ld)-(%ld, %ld)\n", now.left, now.top,
                now.right, now.bottom, expected.left, expected.top, expected.right, expected.bottom);
    return false;
}

void systemCommand(WPARAM command) {
    SendMessageW(window, WM_SYSCOMMAND, command, 0);
}

bool step(const char* name) {
    if (std::strcmp(name, "styles") == 0) {
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        const LONG_PTR extended = GetWindowLongPtrW(window, GWL_EXSTYLE);
        return check((style & WS_MINIMIZEBOX) != 0, "WS_MINIMIZEBOX is set") &&
               check((style & WS_SYSMENU) != 0, "WS_SYSMENU is set") &&
               check((style & WS_MAXIMIZEBOX) == 0, "WS_MAXIMIZEBOX is not set") &&
               check((extended & WS_EX_TOOLWINDOW) == 0, "WS_EX_TOOLWINDOW is not set");
    }
    if (std::strcmp(name, "maximize") == 0) {
        shown = rectangle();
        systemCommand(SC_MAXIMIZE);
        Sleep(500);
        return check(rectIs(shown), "SC_MAXIMIZE leaves the rectangle as it was") &&
               check(!IsZoomed(window), "SC_MAXIMIZE leaves the window unzoomed");
    }
    if (std::strcmp(name, "minimize") == 0) {
        shown = rectangle();
        systemCommand(SC_MINIMIZE);
        return check(within([] { return IsIconic(window) != FALSE; }), "SC_MINIMIZE leaves it iconic");
    }
    if (std::strcmp(name, "restore") == 0) {
        systemCommand(SC_RESTORE);
        return check(
            within([] { return !IsIconic(window) && sameRect(rectangle(), shown); }) || rectIs(shown),
            "SC_RESTORE brings it back where it was");
    }
    if (std::strcmp(name, "close") == 0) {
        return check(PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0) != FALSE, "SC_CLOSE posted");
    }
    if (std::strcmp(name, "menu") == 0) {
        HWND menu = nullptr;
        const bool shown = within([&menu] {
            menu = FindWindowW(L"#32768", nullptr);
            return menu != nullptr && IsWindowVisible(menu);
        });
        if (!check(shown, "a popup menu shows")) return false;
        RECT placed{};
        GetWindowRect(menu, &placed);
        POINT pointer{};
        GetCursorPos(&pointer);
        std::printf("  the menu's top-left corner is at (%ld, %ld), the pointer at (%ld, %ld)\n", placed.left,
                    placed.top, pointer.x, pointer.y);
        return check(std::labs(placed.left - pointer.x) <= 2 && std::labs(placed.top - pointer.y) <= 2,
                     "the menu opens at the pointer");
    }
    std::printf("FAIL: no step %s\n", name);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    within([] { return (window = FindWindowW(nullptr, L"RPN Calculator")) != nullptr; });
    if (!check(window != nullptr, "a window titled \"RPN Calculator\" exists")) return 1;
    for (int i = 1; i < argc; ++i) {
        if (!step(argv[i])) return 1;
    }
    return 0;
}
