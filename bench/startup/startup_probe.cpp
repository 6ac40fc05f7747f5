// Starts one program on the current X display and measures, for bench/startup.sh:
//   map_ms    from exec to its top-level window being mapped (MapNotify on the root window)
//   paint_ms  from exec to the first time that window shows more than one colour
//   rss_kb    resident memory (VmRSS) after a second of idleness
//   idle_ticks  CPU time (utime + stime, in clock ticks) spent over the next five idle seconds
// Then it ends the program. Usage: startup_probe PROGRAM [ARGS...]
// Run it on a display without a window manager, so the program's own window is a child of the
// root and nothing else draws into it.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

// True once the window's image holds at least two different pixels: its content is drawn.
bool showsContent(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long first = XGetPixel(image, 0, 0) & 0xFFFFFF;
    bool varied = false;
    for (int y = 0; y < attributes.height && !varied; y += 2)
        for (int x = 0; x < attributes.width && !varied; x += 2)
            varied = (XGetPixel(image, x, y) & 0xFFFFFF) != first;
    XDestroyImage(image);
    return varied;
}

long rssKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

long cpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name, which ends at the last ')': state is field 3, utime 14, stime 15.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int index = 3; rest >> field; ++index) {
        if (index == 14) utime = std::stol(field);
        if (index == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return utime + stime;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_probe PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignoreXErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    // The program's own output would mix with the figures.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[1], &quiet, nullptr, argv + 1, environ) != 0) {
        std::perror("startup_probe: spawn");
        return 1;
    }

    double mapMs = -1, paintMs = -1;
    Window window = 0;
    while (mapMs < 0 && msSince(start) < 20000) {
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        if (!XPending(display)) poll(&connection, 1, 100);
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect && mapMs < 0) {
                mapMs = msSince(start);
                window = event.xmap.window;
            }
        }
    }
    while (window && paintMs < 0 && msSince(start) < 20000) {
        if (showsContent(display, window))
            paintMs = msSince(start);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long rss = rssKb(pid);
    const long ticksBefore = cpuTicks(pid);
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const long idleTicks = cpuTicks(pid) - ticksBefore;

    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    std::printf("map_ms=%.1f paint_ms=%.1f rss_kb=%ld idle_ticks=%ld\n", mapMs, paintMs, rss, idleTicks);
    return mapMs < 0 ? 1 : 0;
}
