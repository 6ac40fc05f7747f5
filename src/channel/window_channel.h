#pragma once

// The window channel's contract, shared by the screen that sends and the host that answers:
// its name and its methods, each sent with null arguments. A host that does not know a method
// answers with an error, which the screen lets pass without a word.

namespace window_channel {

inline constexpr const char* kName = "quorvel/window";
inline constexpr const char* kStartDrag = "startDrag";
inline constexpr const char* kMinimize = "minimize";
inline constexpr const char* kClose = "close";
inline constexpr const char* kShowWindowMenu = "showWindowMenu";

}  // namespace window_channel
