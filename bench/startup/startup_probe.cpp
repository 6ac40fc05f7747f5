// Starts one program on the current X display, with the probe's own environment, and measures
// for bench/startup.sh:
//   map_ms      from exec to its top-level window being mapped
//   frame_ms    from exec to the X server reporting the first drawing into that window that
//               shows content (more than one colour): the window is read back at each report
//               (XDamage), so the probe does not poll and steal the CPU the program starts on;
//               with --any-drawing, for a window of one colour, the first drawing after the map
//   cpu_ms      CPU time the program used from exec to a second after the map
//   pss_kb      proportional memory (Pss) then, after that second of idleness
//   rss_kb      resident memory then
//   dirty_kb    memory the program wrote itself then (Private_Dirty: heap, stacks, relocated data),
//               which unlike PSS does not depend on what else maps the same libraries
//   idle_ms     CPU time used over the next five idle seconds
//   idle_wakeups  times any of its threads was scheduled over those five seconds
// Then it ends the program. Works with and without a window manager: a top-level window is
// recognised when it is created as a child of the root, before any reparenting.
// Usage: startup_probe [--any-drawing] PROGRAM [ARGS...]

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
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
    const unsigned long first = XGetPixel(image, attributes.width / 2, attributes.height / 2) & 0xFFFFFF;
    bool varied = false;
    for (int y = 0; y < attributes.height && !varied; y += 2)
        for (int x = 0; x < attributes.width && !varied; x += 2)
            varied = (XGetPixel(image, x, y) & 0xFFFFFF) != first;
    XDestroyImage(image);
    return varied;
}

long statusKb(const std::string& file, const std::string& key) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    return -1;
}

// CPU time (ns) and times scheduled, summed over the process's threads.
struct CpuUse {
    long long ns = 0;
    long long slices = 0;
};

CpuUse cpuUse(pid_t pid) {
    CpuUse use;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return use;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        long long running = 0, waiting = 0, slices = 0;
        if (stat >> running >> waiting >> slices) {
            use.ns += running;
            use.slices += slices;
        }
    }
    closedir(dir);
    return use;
}

void sleepUntil(Clock::time_point start, double ms) {
    std::this_thread::sleep_until(start + std::chrono::microseconds(static_cast<long long>(ms * 1000)));
}

}  // namespace

int main(int argc, char** argv) {
    const bool anyDrawing = argc > 1 && std::string(argv[1]) == "--any-drawing";
    if (anyDrawing) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_probe [--any-drawing] PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "startup_probe: cannot open the display or it has no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(ignoreXErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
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

    // Top-level windows of the program (none but it creates windows meanwhile), each watched for
    // its own map and for drawing.
    std::map<Window, Damage> candidates;
    double mapMs = -1, frameMs = -1;
    Window window = 0;
    auto mapped = [&](Window w) {
        if (mapMs >= 0 || !candidates.count(w)) return;
        mapMs = msSince(start);
        window = w;
    };
    while (frameMs < 0 && msSince(start) < 120000) {
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        if (!XPending(display)) poll(&connection, 1, 50);
        while (XPending(display) && frameMs < 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root &&
                !event.xcreatewindow.override_redirect && !candidates.count(event.xcreatewindow.window)) {
                const Window w = event.xcreatewindow.window;
                XSelectInput(display, w, StructureNotifyMask);
                candidates[w] = XDamageCreate(display, w, XDamageReportNonEmpty);
                XWindowAttributes attributes;  // mapped before the probe could watch it
                if (XGetWindowAttributes(display, w, &attributes) && attributes.map_state != IsUnmapped)
                    mapped(w);
            } else if (event.type == MapNotify) {
                mapped(event.xmap.window);
            } else if (event.type == damageEvent + XDamageNotify) {
                // The drawing showed when the server reported it: reading the window back to check
                // it (a megabyte for the calculator) takes the probe milliseconds of its own.
                const double reportedMs = msSince(start);
                const auto* notify = reinterpret_cast<XDamageNotifyEvent*>(&event);
                XDamageSubtract(display, notify->damage, None, None);
                if (notify->drawable == window && mapMs >= 0 && (anyDrawing || showsContent(display, window)))
                    frameMs = reportedMs;
            }
        }
    }

    sleepUntil(start, mapMs + 1000);
    const CpuUse atStart = cpuUse(pid);
    const std::string proc = "/proc/" + std::to_string(pid);
    const long pss = statusKb(proc + "/smaps_rollup", "Pss:");
    const long rss = statusKb(proc + "/status", "VmRSS:");
    const long dirty = statusKb(proc + "/smaps_rollup", "Private_Dirty:");
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const CpuUse afterIdle = cpuUse(pid);

    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    std::printf(
        "map_ms=%.1f frame_ms=%.1f cpu_ms=%.1f pss_kb=%ld rss_kb=%ld dirty_kb=%ld idle_ms=%.2f "
        "idle_wakeups=%lld\n",
        mapMs, frameMs, atStart.ns / 1e6, pss, rss, dirty, (afterIdle.ns - atStart.ns) / 1e6,
        afterIdle.slices - atStart.slices);
    return mapMs < 0 || frameMs < 0 ? 1 : 0;
}
