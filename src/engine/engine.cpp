/*
 * Runs the calculator as a stack of doubles, last element X, plus one number still being typed and
 * kept as text. A label is turned into a Key, and the switch in onKey passes it on to the entry
 * editors or to the stack operations. Operators, Swap, Drop and Enter first call _commitEntry, so
 * that an open entry takes part as X. _entering says whether that text is live; while it is false,
 * the entry keys act on X or open a new entry.
 */
#include "engine/engine.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/number_text.h"

namespace {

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

// Toggles only the top bit, so a zero changes sign too: 0.0 becomes -0.0.
double flipSign(double x) {
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) ^ (std::uint64_t{1} << 63));
}

// The entry as a double, correctly rounded and independent of the locale. A magnitude
// beyond the double range gives an infinity of the entry's sign, one below it a zero.
double entryValue(const std::string& digits, bool negative) {
    double magnitude = 0.0;
    const char* first = digits.data();
    const char* last = first + digits.size();
    const auto [end, ec] = std::from_chars(first, last, magnitude);
    // from_chars reports overflow and underflow with the same code and leaves the value untouched,
    // so the text decides: a nonzero digit before the "." means too large. Without a "." find
    // gives npos, which is above any index. A "1" with 400 zeros becomes infinity, while "0." with
    // 400 zeros and a 1 becomes zero.
    if (ec == std::errc::result_out_of_range) {
        const std::size_t firstNonZero = digits.find_first_of("123456789");
        const bool large = firstNonZero != std::string::npos && firstNonZero < digits.find('.');
        magnitude = large ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc{} || end != last) {
        magnitude = 0.0;
    }
    // Rounding to nearest is symmetric, so negating the magnitude equals converting "-" digits.
    return negative ? -magnitude : magnitude;
}

}  // namespace

using key_labels::keyOf;

void CalculatorEngine::onKey(std::string_view label) {
    if (const std::optional<Key> key = keyOf(label)) onKey(*key);
}

// No default: a key without a case is a compiler warning, and so an error.
void CalculatorEngine::onKey(Key key) {
    switch (key) {
        case Key::Digit0:
        case Key::Digit1:
        case Key::Digit2:
        case Key::Digit3:
        case Key::Digit4:
        case Key::Digit5:
        case Key::Digit6:
        case Key::Digit7:
        case Key::Digit8:
        case Key::Digit9:
            _onDigit(static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(Key::Digit0))));
            return;
        case Key::Dot:
            _onDot();
            return;
        case Key::Enter:
            // The new "0" counts as an open entry, so an operator pressed next uses it as X: 3
            // ENTER + computes 3 + 0. A digit replaces it instead.
            _commitEntry();
            _startEntry("0");
            _entering = true;
            _justComputed = false;
            return;
        case Key::Backspace:
            _onBackspace();
            return;
        case Key::ClearEntry:
            // An open entry goes back to "0" and stays open; otherwise X is zeroed in place and
            // the stack keeps its depth.
            if (_entering) {
                _startEntry("0");
            } else if (!_stack.empty()) {
                _stack.back() = 0.0;
            }
            return;
        case Key::ClearAll:
            _stack.clear();
            _startEntry("0");
            _entering = false;
            return;
        case Key::Plus:
            _binary(add);
            return;
        case Key::Minus:
            _binary(subtract);
            return;
        case Key::Times:
            _binary(multiply);
            return;
        case Key::Divide:
            _binary(divide);
            return;
        case Key::Sign:
            _onSign();
            return;
        case Key::Swap:
            _commitEntry();
            if (_stack.size() >= 2) std::swap(_stack[_stack.size() - 1], _stack[_stack.size() - 2]);
            return;
        case Key::Drop:
            _commitEntry();
            if (!_stack.empty()) _stack.pop_back();
            return;
    }
}

void CalculatorEngine::_onDigit(char digit) {
    if (!_entering || _justComputed) {
        _startEntry(std::string_view(&digit, 1));
        _entering = true;
        // Must be cleared here, or the next digit would start the entry over instead of extending
        // it.
        _justComputed = false;
    } else if (_entryIsLoneZero()) {
        _digits.assign(1, digit);  // only a lone zero is replaced; "-0" keeps its zero
    } else {
        _digits += digit;
    }
}

void CalculatorEngine::_onDot() {
    if (!_entering || _justComputed) {
        _startEntry("0.");
        _entering = true;
        _justComputed = false;
    } else if (!_hasDot) {
        _digits += '.';
        _hasDot = true;
    }
}

void CalculatorEngine::_onBackspace() {
    // The sign counts as a typed character: "-5" has two, so its 5 is removed and the leftover "-"
    // becomes "0". A plain "5" has one and takes the other branch, which also opens a "0" entry
    // above X when none was open.
    const std::size_t typed = _digits.size() + (_negative ? 1 : 0);
    if (_entering && typed > 1) {
        if (_digits.back() == '.') _hasDot = false;
        _digits.pop_back();
        if (_digits.empty()) _startEntry("0");  // a lone "-" is no entry
    } else {
        _startEntry("0");
        _entering = true;
    }
}

void CalculatorEngine::_onSign() {
    if (_entering) {
        // A lone zero takes no sign, but "-0", left when "-0.5" is shortened, can still lose its
        // own.
        if (!_entryIsLoneZero()) _negative = !_negative;
    } else if (!_stack.empty()) {
        _stack.back() = flipSign(_stack.back());
    }
}

void CalculatorEngine::_startEntry(std::string_view text) {
    _digits.assign(text);
    _negative = false;
    _hasDot = text.find('.') != std::string_view::npos;
}

void CalculatorEngine::_commitEntry() {
    // Without an open entry nothing is pushed, so callers can commit unconditionally without
    // duplicating X.
    if (!_entering) return;
    _push(entryValue(_digits, _negative));
    _entering = false;
}

void CalculatorEngine::_push(double value) {
    _stack.push_back(value);
    // The ninth value pushes out the oldest, at the front: after 1 to 9 the stack holds 2 to 9.
    if (_stack.size() > kStackCapacity) _stack.erase(_stack.begin());
}

void CalculatorEngine::_binary(Operation op) {
    _commitEntry();
    // Too few operands leave the stack as it is, but the entry has already been committed: 5 + on
    // an empty stack leaves 5 as X.
    if (_stack.size() < 2) return;
    const double x = _stack.back();
    _stack.pop_back();
    const double y = _stack.back();
    _stack.pop_back();
    // The deeper value is the left operand: 8 ENTER 2 − gives 8 - 2 = 6. Two values were popped,
    // so this push cannot exceed the capacity.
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

std::string CalculatorEngine::entry() const {
    std::string text;
    text.reserve(_digits.size() + 1);
    if (_negative) text += '-';
    text += _digits;
    return text;
}

std::string CalculatorEngine::display() const {
    if (_entering) return entry();
    if (_stack.empty()) return "0";
    return fmt(_stack.back());
}

std::string CalculatorEngine::fmt(double value) {
    return number_text::format(value);
}
