#pragma once

// Where no session bus runs (a bare X session, ssh -X, xinit), libdbus would start one the first
// time Qt's accessibility bridge asks for it: dbus-launch starts a dbus-daemon that outlives the
// program and leaves its address and service folders behind. The program starts nothing and
// writes nothing, so it turns that autolaunch off and uses a bus only where one already runs.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The address libdbus would autolaunch a bus from is replaced by one it cannot connect to.
inline constexpr std::string_view kNoSessionBusAddress = "disabled:";

// What DBUS_SESSION_BUS_ADDRESS must be set to, or nothing to leave it alone. address and
// runtimeDir are the environment's DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR (null when unset);
// isOwnSocket tells whether a path is a socket of this user's, as libdbus requires of the bus at
// $XDG_RUNTIME_DIR/bus before it uses it.
std::optional<std::string> sessionBusAddressOverride(
    const char* address, const char* runtimeDir, const std::function<bool(const std::string&)>& isOwnSocket);
// native_start_up::keepSessionBusFromAutolaunching applies it to the environment, where the
// platform has D-Bus.
