#pragma once

// Eight fractional values (1.25/7, 2.25/7, ... 8.25/7) with long texts on the display, and no
// entry open: the keys that lead there, as a key sequence.

#include <string_view>

inline constexpr std::string_view kFullStackKeys =
    "1 \u00B7 2 5 ENTER 7 \u00F7 2 \u00B7 2 5 ENTER 7 \u00F7 3 \u00B7 2 5 ENTER 7 \u00F7 "
    "4 \u00B7 2 5 ENTER 7 \u00F7 5 \u00B7 2 5 ENTER 7 \u00F7 6 \u00B7 2 5 ENTER 7 \u00F7 "
    "7 \u00B7 2 5 ENTER 7 \u00F7 8 \u00B7 2 5 ENTER 7 \u00F7";
