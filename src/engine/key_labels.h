#pragma once

// The key labels: each key's caption and the string the engine dispatches on. Labels that are
// not ASCII are spelled as escapes so the source encoding cannot change them.

#include <array>
#include <string_view>

namespace key_labels {

inline constexpr std::string_view kDot = "\u00B7";        // · decimal point
inline constexpr std::string_view kBackspace = "\u25C4";  // ◄
inline constexpr std::string_view kMinus = "\u2212";      // − minus sign, not the hyphen-minus
inline constexpr std::string_view kTimes = "\u00D7";      // ×
inline constexpr std::string_view kDivide = "\u00F7";     // ÷
inline constexpr std::string_view kSign = "\u00B1";       // ± change sign
inline constexpr std::string_view kPlus = "+";
inline constexpr std::string_view kEnter = "ENTER";
inline constexpr std::string_view kClearEntry = "C";
inline constexpr std::string_view kClearAll = "CLEAR";
inline constexpr std::string_view kSwap = "SWAP";
inline constexpr std::string_view kDrop = "DROP";

// Every key's label: the ten digits, then the others.
inline constexpr std::array<std::string_view, 22> kAll{
    "0",    "1",        "2",         "3",       "4",   "5",    "6",    "7",     "8",   "9",   kDot,
    kEnter, kBackspace, kClearEntry, kClearAll, kPlus, kMinus, kTimes, kDivide, kSign, kSwap, kDrop};

}  // namespace key_labels
