// The display text of one stack value, in the en-US style: whole numbers below 10^15 with all
// their digits, everything else rounded to at most 11 significant digits, never an exponent.
// Only the standard library's exact conversions are used, so neither the platform's printf nor
// the process locale can change a digit.

#include "engine/number_text.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr int kSignificantDigits = 11;
constexpr int kMaxPowerOfTen = 308;  // 10^309 is beyond the double range
constexpr double kIntegerFormLimit = 1e15;

// The double nearest to 10^k, for k in [-kMaxPowerOfTen, kMaxPowerOfTen].
double powerOfTen(int k) {
    // Entry i holds 10^(i - kMaxPowerOfTen).
    static const auto table = [] {
        std::array<double, 2 * kMaxPowerOfTen + 1> powers{};
        for (std::size_t i = 0; i < powers.size(); ++i) {
            char text[8] = "1e";
            auto [end, ec] =
                std::to_chars(text + 2, text + sizeof text, static_cast<int>(i) - kMaxPowerOfTen);
            std::from_chars(text, end, powers[i]);
        }
        return powers;
    }();
    assert(k >= -kMaxPowerOfTen && k <= kMaxPowerOfTen);
    return table[static_cast<std::size_t>(k + kMaxPowerOfTen)];
}

std::string digitsOf(std::uint64_t n) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n);
    return std::string(buffer, end);
}

// Inserts "," between every three digits counted from the right.
std::string grouped(const std::string& digits) {
    const std::size_t n = digits.size();
    std::string out(n + (n - 1) / 3, ',');
    char* p = out.data();
    const std::size_t first = (n - 1) % 3 + 1;
    std::memcpy(p, digits.data(), first);
    p += first;
    for (std::size_t i = first; i < n; i += 3) {
        std::memcpy(p + 1, digits.data() + i, 3);
        p += 4;
    }
    return out;
}

// The exact number of decimal digits of a whole double of at least 1e11.
int wholeDigitCount(double whole) {
    if (whole < 1e19) return static_cast<int>(digitsOf(static_cast<std::uint64_t>(whole)).size());
    // 25 significant digits never round up into a new leading digit: no double is that close
    // below a power of ten.
    char buffer[48];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::scientific, 24);
    const char* e = std::find(buffer, end, 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    return exponent + 1;
}

// Rounds to a whole number, halves away from zero.
double roundHalfAway(double x) {
    return std::round(x);
}

// The number of zeros between the decimal point and the first significant digit of a in (0, 1).
int leadingFractionZeros(double a) {
    int exponent = static_cast<int>(std::floor(std::log10(a)));
    // The logarithm may be off by one next to a power of ten; settle it against the table.
    if (exponent > -kMaxPowerOfTen && a < powerOfTen(exponent)) --exponent;
    if (exponent + 1 < 0 && exponent + 1 >= -kMaxPowerOfTen && a >= powerOfTen(exponent + 1)) ++exponent;
    return -exponent - 1;
}

// Values too small for 10^fd to exist as a double: their first 11 significant digits from the
// exact decimal expansion, rounded half away from zero. `a` is below 1e-297.
std::string tinyFraction(double a) {
    // Below 1e-297 a double's exact expansion has hundreds of significant digits, so it is never
    // a tie at the twelfth: the correctly rounded 11 digits of to_chars are the half-away ones.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::scientific,
                                   kSignificantDigits - 1);
    const char* e = std::find(buffer, end, 'e');
    std::string digits;
    for (const char* p = buffer; p != e; ++p) {
        if (*p != '.') digits += *p;
    }
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
}

// Removes a trailing run of zeros after the separator, then a trailing separator.
void normalize(std::string& text) {
    if (text.find('.') == std::string::npos) return;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
}

std::string significantDigitForm(double x) {
    if (std::isnan(x)) return "NaN";
    const std::string sign = std::signbit(x) ? "-" : "";
    if (std::isinf(x)) return sign + "\u221E";  // ∞

    const double a = std::fabs(x);
    double whole = std::floor(a);
    const double fraction = a - whole;  // exact

    std::string text;
    if (whole >= 1e11) {
        // Twelve or more integer digits: keep the leading eleven, rounded on the quotient.
        const int length = wholeDigitCount(whole);
        const int dropped = length - kSignificantDigits;  // at least 1
        const double q = roundHalfAway(whole / powerOfTen(dropped));
        text = grouped(digitsOf(static_cast<std::uint64_t>(q)) +
                       std::string(static_cast<std::size_t>(dropped), '0'));
    } else {
        const int magnitude = whole >= 1
                                  ? static_cast<int>(digitsOf(static_cast<std::uint64_t>(whole)).size())
                                  : -leadingFractionZeros(a);
        const int fractionDigits = kSignificantDigits - magnitude;
        if (fractionDigits > kMaxPowerOfTen) return sign + tinyFraction(a);

        const double scale = powerOfTen(fractionDigits);
        double d = roundHalfAway(fraction * scale);  // rounding decided on the double product
        if (d == scale) {
            whole += 1;
            d = 0;
        }
        text = grouped(digitsOf(static_cast<std::uint64_t>(whole)));
        if (d > 0) {
            const std::string fractionText = digitsOf(static_cast<std::uint64_t>(d));
            text += '.';
            text.append(static_cast<std::size_t>(fractionDigits) - fractionText.size(), '0');
            text += fractionText;
        }
    }
    text.insert(0, sign);
    normalize(text);
    return text;
}

}  // namespace

std::string number_text::format(double value) {
    if (value == std::trunc(value) && std::fabs(value) < kIntegerFormLimit) {
        const auto n = static_cast<std::int64_t>(value);  // exact below 10^15
        const std::string digits = grouped(digitsOf(static_cast<std::uint64_t>(n < 0 ? -n : n)));
        return n < 0 ? "-" + digits : digits;
    }
    return significantDigitForm(value);
}
