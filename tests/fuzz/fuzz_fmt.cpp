// Formats arbitrary doubles (every 8 input bytes are one bit pattern) and checks the text's
// shape, its sign and that it reads back as the value within half a unit of the 11th significant
// digit (exactly, for whole numbers below 10^15).

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace {

constexpr std::size_t kMaxLength = 412;  // the largest double has 309 digits and 102 commas, plus "-"
constexpr int kSignificantDigits = 11;
constexpr double kRelativeTolerance = 5.0001e-11;  // half a unit of the 11th digit, plus rounding slack

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Optional "-", then "0" or 1-3 digits without a leading zero followed by groups of ",ddd", then
// optionally "." and digits that do not end in "0".
bool isNumberText(std::string_view s) {
    std::size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
    const std::size_t lead = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    const std::size_t leadDigits = i - lead;
    if (leadDigits < 1 || leadDigits > 3) return false;
    const bool zero = leadDigits == 1 && s[lead] == '0';
    if (s[lead] == '0' && !zero) return false;
    while (i < s.size() && s[i] == ',') {
        if (zero || i + 3 >= s.size() || !isDigit(s[i + 1]) || !isDigit(s[i + 2]) || !isDigit(s[i + 3])) {
            return false;
        }
        i += 4;
    }
    if (i == s.size()) return true;
    if (s[i] != '.' || i + 1 == s.size() || s.back() == '0') return false;
    for (++i; i < s.size(); ++i) {
        if (!isDigit(s[i])) return false;
    }
    return true;
}

[[noreturn]] void fail(const char* what, double value, const std::string& text) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::fprintf(stderr, "fmt(%016llx) = \"%s\": %s\n", static_cast<unsigned long long>(bits), text.c_str(),
                 what);
    std::abort();
}

void check(double value) {
    const std::string text = CalculatorEngine::fmt(value);
    if (text.size() > kMaxLength) fail("text too long", value, text);

    if (std::isnan(value)) {
        if (text != "NaN") fail("NaN not shown as NaN", value, text);
        return;
    }
    if (std::isinf(value)) {
        if (text != (value > 0 ? "\u221E" : "-\u221E")) fail("infinity not shown as one", value, text);
        return;
    }
    if (!isNumberText(text)) fail("not a grouped number", value, text);
    if ((text.front() == '-') != (value < 0)) fail("sign does not match the value", value, text);
    if (value != 0 && (text == "0" || text == "-0")) fail("non-zero value shown as zero", value, text);

    std::string digits;  // the text without sign and commas
    for (char c : text) {
        if (c != '-' && c != ',') digits += c;
    }
    double readBack = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), readBack);
    const double magnitude = std::fabs(value);
    if (ec == std::errc::result_out_of_range) {
        // Only the largest doubles round up past the double range (1.7976931349e308).
        if (magnitude < std::numeric_limits<double>::max() * (1 - kRelativeTolerance)) {
            fail("text out of the double range", value, text);
        }
        return;
    }
    if (ec != std::errc{} || end != digits.data() + digits.size())
        fail("text does not read back", value, text);

    if (magnitude == std::trunc(magnitude) && magnitude < 1e15) {
        if (readBack != magnitude) fail("whole number not shown exactly", value, text);
        return;
    }
    const std::size_t first = digits.find_first_not_of("0.");
    const std::size_t last = digits.find_last_not_of("0.");
    std::size_t significant = 0;
    for (std::size_t i = first; i <= last; ++i) significant += isDigit(digits[i]) ? 1 : 0;
    if (significant > kSignificantDigits) fail("more than 11 significant digits", value, text);
    if (std::fabs(readBack - magnitude) > kRelativeTolerance * magnitude)
        fail("digits far from the value", value, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::size_t offset = 0; offset + sizeof(double) <= size; offset += sizeof(double)) {
        double value = 0;
        std::memcpy(&value, data + offset, sizeof value);
        check(value);
    }
    return 0;
}
