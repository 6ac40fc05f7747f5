#include "app/session_bus.h"

std::optional<std::string> sessionBusAddressOverride(
    const char* address, const char* runtimeDir, const std::function<bool(const std::string&)>& isOwnSocket) {
    // An address given, even "autolaunch:", is the user's choice.
    if (address && *address) return std::nullopt;
    // libdbus looks for the user's bus before it autolaunches one.
    if (runtimeDir && *runtimeDir && isOwnSocket(std::string(runtimeDir) + "/bus")) return std::nullopt;
    return std::string(kNoSessionBusAddress);
}
