/*
 * Checks when the session bus address is overridden, over a table of environments in which a set
 * of paths answers whether a socket is there. An override is expected only where the address is
 * unset or empty and the runtime folder holds no bus.
 */
#include "app/session_bus.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace {

struct Case {
    const char* name;
    const char* address;     // DBUS_SESSION_BUS_ADDRESS, null when unset
    const char* runtimeDir;  // XDG_RUNTIME_DIR, null when unset
    // Only the path "bus" directly under the runtime folder counts. With an empty folder that
    // would come out as "/bus", which one case lists as present to show that it is still not
    // taken.
    std::set<std::string> ownSockets;
    bool disabled;  // whether the address is replaced by one that starts nothing
};

TEST(SessionBus, AutolaunchIsTurnedOffOnlyWhereNoBusIsFound) {
    const Case cases[] = {
        {"an address is given", "unix:path=/run/user/1000/bus", "/run/user/1000", {}, false},
        {"autolaunch asked for by name", "autolaunch:", nullptr, {}, false},
        {"the user's bus in the runtime folder", nullptr, "/run/user/1000", {"/run/user/1000/bus"}, false},
        {"nothing at all: a bare X session", nullptr, nullptr, {}, true},
        {"an empty address counts as none", "", nullptr, {}, true},
        {"a runtime folder without a bus", nullptr, "/run/user/1000", {}, true},
        {"a bus in another folder", nullptr, "/run/user/1000", {"/run/user/0/bus"}, true},
        {"an empty runtime folder is not the current one", nullptr, "", {"/bus"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto isOwnSocket = [&](const std::string& path) { return c.ownSockets.count(path) > 0; };
        const std::optional<std::string> address =
            sessionBusAddressOverride(c.address, c.runtimeDir, isOwnSocket);
        // No value means the environment's own address stays as it is.
        if (c.disabled)
            EXPECT_EQ(address, std::string(kNoSessionBusAddress));
        else
            EXPECT_EQ(address, std::nullopt);
    }
}

}  // namespace
