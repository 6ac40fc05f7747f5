// The display text of single values: integer form, significant-digit form, special values.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "test_support.h"

namespace {

struct FormatCase {
    double value;
    std::string text;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.text;
}

class Format : public testing::TestWithParam<FormatCase> {};

TEST_P(Format, ShowsValue) {
    EXPECT_EQ(CalculatorEngine::fmt(GetParam().value), GetParam().text) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Format,
    testing::Values(
        FormatCase{0, "0"}, FormatCase{-0.0, "0"}, FormatCase{-1234567, "-1,234,567"},
        FormatCase{123456789012, "123,456,789,012"}, FormatCase{999999999999999, "999,999,999,999,999"},
        FormatCase{1e15, "1,000,000,000,000,000"}, FormatCase{1000000000000001, "1,000,000,000,000,000"},
        FormatCase{1234567890123456, "1,234,567,890,100,000"}, FormatCase{0.5, "0.5"},
        FormatCase{-0.5, "-0.5"}, FormatCase{0.1 + 0.2, "0.3"}, FormatCase{1.0 / 3, "0.33333333333"},
        FormatCase{2.0 / 3, "0.66666666667"}, FormatCase{10.0 / 3, "3.3333333333"},
        FormatCase{22.0 / 7, "3.1428571429"}, FormatCase{12345.678901234, "12,345.678901"},
        FormatCase{1234567890.25, "1,234,567,890.3"}, FormatCase{-1234567890.25, "-1,234,567,890.3"},
        FormatCase{1.70000000005, "1.7000000001"}, FormatCase{12345678901.5, "12,345,678,902"},
        FormatCase{99999999999.7, "100,000,000,000"}, FormatCase{9.999999999995, "10"},
        FormatCase{0.999999999995, "1"}, FormatCase{123456789012.5, "123,456,789,010"},
        FormatCase{123456789015.5, "123,456,789,020"}, FormatCase{0.000123, "0.000123"},
        FormatCase{0.000123456789012345, "0.00012345678901"}, FormatCase{0.0000001, "0.0000001"},
        FormatCase{1e-20, "0.00000000000000000001"}, FormatCase{1e20, "100,000,000,000,000,000,000"},
        FormatCase{9223372036854775808.0, "9,223,372,036,900,000,000"},
        FormatCase{std::numeric_limits<double>::quiet_NaN(), "NaN"},
        FormatCase{-std::numeric_limits<double>::quiet_NaN(), "NaN"},
        FormatCase{std::numeric_limits<double>::infinity(), "\u221E"},
        FormatCase{-std::numeric_limits<double>::infinity(), "-\u221E"}));

INSTANTIATE_TEST_SUITE_P(
    Boundaries, Format,
    testing::Values(
        // Whole numbers keep trailing zeros; the integer form has no fraction to normalise.
        FormatCase{1000, "1,000"}, FormatCase{-100, "-100"}, FormatCase{999, "999"},
        FormatCase{-999999999999999, "-999,999,999,999,999"},
        // A whole number of twelve digits keeps every digit; plus one half it is rounded.
        FormatCase{999999999999, "999,999,999,999"}, FormatCase{999999999999.5, "1,000,000,000,000"},
        FormatCase{-99999999999.7, "-100,000,000,000"},
        // Eleven significant digits after leading zeros, with a carry across the point.
        FormatCase{0.099999999999996, "0.1"}, FormatCase{0.1, "0.1"}, FormatCase{1e-11, "0.00000000001"},
        // Where 10^fd still exists as a double the product decides; just below it, exact digits.
        FormatCase{1e-297, "0." + std::string(296, '0') + "1"},
        FormatCase{1.234567890125e-300, "0." + std::string(299, '0') + "12345678901"},
        FormatCase{-2.2250738585072014e-308, "-0." + std::string(307, '0') + "22250738585"}));

TEST(Format, ExtremesHaveTheirFullLength) {
    const std::string largest = CalculatorEngine::fmt(std::numeric_limits<double>::max());
    EXPECT_EQ(largest.size(), 411u);
    EXPECT_EQ(largest.substr(0, 16), "179,769,313,490,");
    EXPECT_EQ(CalculatorEngine::fmt(-std::numeric_limits<double>::max()), "-" + largest);

    const std::string smallest = CalculatorEngine::fmt(std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(smallest, "0." + std::string(323, '0') + "49406564584");
    EXPECT_EQ(smallest.size(), 336u);
}

TEST(Format, NoNonZeroValueShowsAsZero) {
    // Walk the powers of two over the whole double range, both signs.
    for (int e = -1074; e <= 1023; ++e) {
        for (double sign : {1.0, -1.0}) {
            const double value = sign * std::ldexp(1.0, e);
            const std::string text = CalculatorEngine::fmt(value);
            EXPECT_NE(text, "0") << value;
            EXPECT_NE(text, "-0") << value;
            EXPECT_NE(text.back(), '.') << value;
            if (text.find('.') != std::string::npos) {
                EXPECT_NE(text.back(), '0') << value;
            }
        }
    }
}

}  // namespace
