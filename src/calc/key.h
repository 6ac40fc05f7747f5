#pragma once

// One key of the keypad and the constant key table, six rows from the top.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "engine/key_labels.h"

struct CalculatorKey {
    Key key;                     // what the engine does with it
    int flex;                    // width weight of the key's slot within its row
    const char* accessibleName;  // what the key does, in words, for screen readers (Latin-1)

    // The caption: the key's label in the engine's table.
    constexpr std::string_view label() const { return key_labels::labelOf(key); }
};

// Length of a UTF-8 label in characters (code points), as the caption size depends on it.
constexpr std::size_t labelLength(std::string_view label) {
    std::size_t count = 0;
    for (const char byte : label) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// One row per key: key, flex, accessible name.
namespace key_rows {
inline constexpr std::array<CalculatorKey, 5> kStack{{
    {Key::Drop, 2, "Drop"},
    {Key::Swap, 1, "Swap"},
    {Key::ClearAll, 1, "Clear all"},
    {Key::ClearEntry, 1, "Clear entry"},
    {Key::Backspace, 1, "Backspace"},
}};
inline constexpr std::array<CalculatorKey, 4> kSevenToNine{{
    {Key::Digit7, 1, "7"},
    {Key::Digit8, 1, "8"},
    {Key::Digit9, 1, "9"},
    {Key::Divide, 1, "Divide"},
}};
inline constexpr std::array<CalculatorKey, 4> kFourToSix{{
    {Key::Digit4, 1, "4"},
    {Key::Digit5, 1, "5"},
    {Key::Digit6, 1, "6"},
    {Key::Times, 1, "Multiply"},
}};
inline constexpr std::array<CalculatorKey, 4> kOneToThree{{
    {Key::Digit1, 1, "1"},
    {Key::Digit2, 1, "2"},
    {Key::Digit3, 1, "3"},
    {Key::Minus, 1, "Minus"},
}};
inline constexpr std::array<CalculatorKey, 4> kZero{{
    {Key::Dot, 1, "Decimal point"},
    {Key::Digit0, 1, "0"},
    {Key::Sign, 1, "Change sign"},
    {Key::Plus, 1, "Plus"},
}};
inline constexpr std::array<CalculatorKey, 1> kEnter{{
    {Key::Enter, 1, "Enter"},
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
