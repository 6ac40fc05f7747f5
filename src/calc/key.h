#pragma once

// One key of the keypad and the constant key table, six rows from the top.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "engine/key_labels.h"

struct CalculatorKey {
    std::string_view label;      // the caption, and the string the engine dispatches on
    int flex;                    // width weight of the key's slot within its row
    const char* accessibleName;  // what the key does, in words, for screen readers (Latin-1)
};

// Length of a UTF-8 label in characters (code points), as the caption size depends on it.
constexpr std::size_t labelLength(std::string_view label) {
    std::size_t count = 0;
    for (const char byte : label) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// One row per key: label, flex, accessible name.
namespace key_rows {
namespace labels = key_labels;
inline constexpr std::array<CalculatorKey, 5> kStack{{
    {labels::kDrop, 2, "Drop"},
    {labels::kSwap, 1, "Swap"},
    {labels::kClearAll, 1, "Clear all"},
    {labels::kClearEntry, 1, "Clear entry"},
    {labels::kBackspace, 1, "Backspace"},
}};
inline constexpr std::array<CalculatorKey, 4> kSevenToNine{{
    {"7", 1, "7"},
    {"8", 1, "8"},
    {"9", 1, "9"},
    {labels::kDivide, 1, "Divide"},
}};
inline constexpr std::array<CalculatorKey, 4> kFourToSix{{
    {"4", 1, "4"},
    {"5", 1, "5"},
    {"6", 1, "6"},
    {labels::kTimes, 1, "Multiply"},
}};
inline constexpr std::array<CalculatorKey, 4> kOneToThree{{
    {"1", 1, "1"},
    {"2", 1, "2"},
    {"3", 1, "3"},
    {labels::kMinus, 1, "Minus"},
}};
inline constexpr std::array<CalculatorKey, 4> kZero{{
    {labels::kDot, 1, "Decimal point"},
    {"0", 1, "0"},
    {labels::kSign, 1, "Change sign"},
    {labels::kPlus, 1, "Plus"},
}};
inline constexpr std::array<CalculatorKey, 1> kEnter{{
    {labels::kEnter, 1, "Enter"},
}};
}  // namespace key_rows

using KeyRow = std::span<const CalculatorKey>;

// The keypad, top row first, each row left to right.
inline constexpr std::array<KeyRow, 6> kKeyRows{KeyRow{key_rows::kStack},     KeyRow{key_rows::kSevenToNine},
                                                KeyRow{key_rows::kFourToSix}, KeyRow{key_rows::kOneToThree},
                                                KeyRow{key_rows::kZero},      KeyRow{key_rows::kEnter}};

// Sum of the flex weights of one row.
constexpr int totalFlex(KeyRow row) {
    int total = 0;
    for (const CalculatorKey& key : row) total += key.flex;
    return total;
}
