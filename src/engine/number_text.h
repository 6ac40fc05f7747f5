#pragma once

// The display text of one stack value, in the en-US style: "," groups the integer part in threes,
// whole numbers below 10^15 keep all their digits, every other value is rounded to at most 11
// significant digits, never with an exponent; "NaN" and "∞" for the special values.

#include <string>

namespace number_text {

std::string format(double value);

}  // namespace number_text
