#pragma once

// The keys and their labels. A label is a key's caption and the text the engine driver and the
// fuzzers hand to the engine, which reads it once into a Key. Labels that are not
// ASCII are spelled as escapes so the source encoding cannot change them.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// Every key the engine acts on. The digits come first, in order, so that a digit key's value is
// its distance from Key::Digit0.
enum class Key {
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Dot,
    Enter,
    Backspace,
    ClearEntry,
    ClearAll,
    Plus,
    Minus,
    Times,
    Divide,
    Sign,
    Swap,
    Drop,
};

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

// Every key's label, in the order of Key: the ten digits, then the others.
inline constexpr std::array<std::string_view, 22> kAll{
    "0",    "1",        "2",         "3",       "4",   "5",    "6",    "7",     "8",   "9",   kDot,
    kEnter, kBackspace, kClearEntry, kClearAll, kPlus, kMinus, kTimes, kDivide, kSign, kSwap, kDrop};

static_assert(kAll.size() == static_cast<std::size_t>(Key::Drop) + 1, "one label per key");

// A key's label.
constexpr std::string_view labelOf(Key key) {
    return kAll[static_cast<std::size_t>(key)];
}

// The key a label names, or nothing for a label no key has.
constexpr std::optional<Key> keyOf(std::string_view label) {
    for (std::size_t i = 0; i < kAll.size(); ++i) {
        if (kAll[i] == label) return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace key_labels
