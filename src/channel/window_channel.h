#pragma once

// The window channel's contract, shared by the screen that sends and the host that answers:
// its name and its three methods, each sent with null arguments.

namespace window_channel {

inline constexpr const char* kName = "quorvel/window";
inline constexpr const char* kStartDrag = "startDrag";
inline constexpr const char* kMinimize = "minimize";
inline constexpr const char* kClose = "close";

}  // namespace window_channel
