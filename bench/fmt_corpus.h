#pragma once

// A fixed, mixed set of stack values for timing number text: every path of the formatter,
// in about the proportions a long session might show them.

#include <cmath>
#include <limits>
#include <vector>

inline const std::vector<double>& fmtCorpus() {
    using limits = std::numeric_limits<double>;
    static const std::vector<double> corpus = {
        // small fractions
        0.5,
        -0.5,
        0.1 + 0.2,
        1.0 / 3,
        2.0 / 3,
        22.0 / 7,
        0.000123456789012345,
        12345.678901234,
        // eleven and twelve integer digits, whole and not
        12345678901.0,
        12345678901.5,
        99999999999.7,
        123456789012.0,
        123456789012.5,
        123456789015.5,
        // halves at the eleventh significant digit
        1234567890.25,
        -1234567890.25,
        1.70000000005,
        // large integers
        1e15,
        1234567890123456.0,
        std::ldexp(1.0, 63),
        1e20,
        // the extremes: largest double and subnormals
        limits::max(),
        limits::denorm_min(),
        1e-310,
        // not numbers
        limits::quiet_NaN(),
        limits::infinity(),
        -limits::infinity(),
    };
    return corpus;
}
