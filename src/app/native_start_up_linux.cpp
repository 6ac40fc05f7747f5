// Start-up on Linux with glibc, fontconfig and D-Bus.

#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <optional>
#include <pthread.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/native_start_up.h"
#include "app/session_bus.h"
#include "app/thread_locale.h"

namespace native_start_up {

void keepSessionBusFromAutolaunching() {
    const auto isOwnSocket = [](const std::string& path) {
        struct stat status {};
        return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == getuid();
    };
    const std::optional<std::string> address = sessionBusAddressOverride(
        std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"), isOwnSocket);
    if (address) setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
}

void keepAccessibilityBridgeOn() {
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 0);
}

void ignoreBrokenPipes() {
    std::signal(SIGPIPE, SIG_IGN);
}

// glibc keeps a freed block in the heap once blocks that size have been freed before, and the
// heap only shrinks from its top. Fixing the mmap threshold sends every large block (the shadows'
// working images) back to the system when it is freed.
void tuneHeap() {
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

void releaseFreedHeap() {
    malloc_trim(0);
}

int endAfterEventLoop(int status) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return status;
    std::fflush(nullptr);
    std::_Exit(status);
}

bool hasFontConfiguration() {
    return true;
}

bool memoryIsLimited() {
    const auto limited = [](int resource) {
        struct rlimit limit {};
        return getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
    };
    return limited(RLIMIT_AS) || limited(RLIMIT_DATA);
}

// By default each thread gets a heap arena of its own (64 MiB of address space reserved) and a
// stack as large as the main thread's limit (8 MiB): under a limit of 100-150 MiB, two or three
// of them leave Qt unable to start its painting threads, where it waits for them for good. The
// threads the program runs (Qt's event reader, its painting and accessibility threads) need far
// less stack than this.
void shrinkThreadReservations() {
    if (!memoryIsLimited()) return;
    mallopt(M_ARENA_MAX, 1);
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return;
    if (pthread_attr_setstacksize(&attributes, 1024 * 1024) == 0) pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
}

// The family fontconfig gives the generic name first, as Qt's own fallback search finds it: the
// same substitutions, and the locale's language.
std::string loadFontConfiguration(const char* generic) {
    // Fontconfig parses numbers while QApplication's constructor sets the process's locale.
    const ThreadCLocale locale;
    if (!locale) return {};
    FcInit();
    std::string family;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return family;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(generic));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
            family = reinterpret_cast<const char*>(name);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return family;
}

}  // namespace native_start_up
