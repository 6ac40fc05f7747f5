#include "engine/engine.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "engine/key_labels.h"
#include "engine/number_text.h"

namespace {

using namespace key_labels;

bool isDigitLabel(std::string_view label) {
    return label.size() == 1 && label[0] >= '0' && label[0] <= '9';
}

double add(double a, double b) {
    return a + b;
}
double subtract(double a, double b) {
    return a - b;
}
double multiply(double a, double b) {
    return a * b;
}
// Division by either zero gives NaN, never an infinity.
double divide(double a, double b) {
    return b == 0.0 ? std::numeric_limits<double>::quiet_NaN() : a / b;
}

double flipSign(double x) {
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) ^ (std::uint64_t{1} << 63));
}

// The entry as a double, correctly rounded and independent of the locale. A magnitude
// beyond the double range gives an infinity of the entry's sign, one below it a zero.
double entryValue(const std::string& entry) {
    double value = 0.0;
    const char* first = entry.data();
    const char* last = first + entry.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range) {
        const bool negative = entry.front() == '-';
        const std::size_t firstNonZero = entry.find_first_of("123456789");
        const bool large = firstNonZero != std::string::npos && firstNonZero < entry.find('.');
        const double magnitude = large ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -magnitude : magnitude;
    }
    if (ec != std::errc{} || end != last) return 0.0;
    return value;
}

}  // namespace

void CalculatorEngine::onKey(std::string_view label) {
    if (isDigitLabel(label)) {
        _onDigit(label[0]);
    } else if (label == kDot) {
        _onDot();
    } else if (label == kEnter) {
        _commitEntry();
        _entry = "0";
        _entering = true;
        _justComputed = false;
    } else if (label == kBackspace) {
        _onBackspace();
    } else if (label == kClearEntry) {
        if (_entering) {
            _entry = "0";
        } else if (!_stack.empty()) {
            _stack.back() = 0.0;
        }
    } else if (label == kClearAll) {
        _stack.clear();
        _entry = "0";
        _entering = false;
    } else if (label == kPlus) {
        _binary(add);
    } else if (label == kMinus) {
        _binary(subtract);
    } else if (label == kTimes) {
        _binary(multiply);
    } else if (label == kDivide) {
        _binary(divide);
    } else if (label == kSign) {
        if (_entering) {
            if (_entry == "0") return;
            _entry = _entry.front() == '-' ? _entry.substr(1) : "-" + _entry;
        } else if (!_stack.empty()) {
            _stack.back() = flipSign(_stack.back());
        }
    } else if (label == kSwap) {
        _commitEntry();
        if (_stack.size() >= 2) std::swap(_stack[_stack.size() - 1], _stack[_stack.size() - 2]);
    } else if (label == kDrop) {
        _commitEntry();
        if (!_stack.empty()) _stack.pop_back();
    }
}

void CalculatorEngine::_onDigit(char digit) {
    if (!_entering || _justComputed) {
        _entry = std::string(1, digit);
        _entering = true;
        _justComputed = false;
    } else if (_entry == "0") {
        _entry = std::string(1, digit);  // only a lone zero is replaced; "-0" keeps its zero
    } else {
        _entry += digit;
    }
}

void CalculatorEngine::_onDot() {
    if (!_entering || _justComputed) {
        _entry = "0.";
        _entering = true;
        _justComputed = false;
    } else if (_entry.find('.') == std::string::npos) {
        _entry += '.';
    }
}

void CalculatorEngine::_onBackspace() {
    if (_entering && _entry.size() > 1) {
        _entry.pop_back();
        if (_entry == "-") _entry = "0";
    } else {
        _entry = "0";
        _entering = true;
    }
}

void CalculatorEngine::_commitEntry() {
    if (!_entering) return;
    _push(entryValue(_entry));
    _entering = false;
}

void CalculatorEngine::_push(double value) {
    _stack.push_back(value);
    if (_stack.size() > kStackCapacity) _stack.erase(_stack.begin());
}

void CalculatorEngine::_binary(Operation op) {
    _commitEntry();
    if (_stack.size() < 2) return;
    const double x = _stack.back();
    _stack.pop_back();
    const double y = _stack.back();
    _stack.pop_back();
    _stack.push_back(op(y, x));
    _justComputed = true;
}

std::vector<std::string> CalculatorEngine::lines() const {
    std::vector<std::string> result(kLineCount);
    // While no entry is open, X sits on the bottom line and not among the stack lines.
    const std::size_t shown = _stack.size() - (!_entering && !_stack.empty() ? 1 : 0);
    const std::size_t stackLines = kLineCount - 1;
    const std::size_t count = shown < stackLines ? shown : stackLines;
    for (std::size_t i = 0; i < count; ++i) {
        result[stackLines - 1 - i] = fmt(_stack[shown - 1 - i]);
    }
    result[stackLines] = display();
    return result;
}

std::string CalculatorEngine::display() const {
    if (_entering) return _entry;
    if (_stack.empty()) return "0";
    return fmt(_stack.back());
}

std::string CalculatorEngine::fmt(double value) {
    return number_text::format(value);
}
