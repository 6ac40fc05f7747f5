/*
 * Puts the chosen session bus address into this process's environment, so it has to run before
 * libdbus first reads that variable.
 */
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "app/session_bus.h"

void keepSessionBusFromAutolaunching() {
    const auto isOwnSocket = [](const std::string& path) {
        struct stat status {};
        return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == getuid();
    };
    const std::optional<std::string> address = sessionBusAddressOverride(
        std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"), isOwnSocket);
    // An empty result leaves the variable as it was.
    if (address) setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
}
