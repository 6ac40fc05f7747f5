#pragma once

// The calculator's arithmetic state and every key's effect on it, plus the text the
// display shows for that state. Plain C++: no UI toolkit, so it builds and tests anywhere.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/key_labels.h"

class CalculatorEngine {
public:
    static constexpr std::size_t kStackCapacity = 8;
    static constexpr std::size_t kLineCount = 8;

    // Applies one key, identified by its label. Unknown labels change nothing.
    void onKey(std::string_view label);
    void onKey(Key key);

    // The eight display lines, top first: seven bottom-aligned stack lines, then the bottom line.
    std::vector<std::string> lines() const;
    // The bottom line: the open entry as typed, else X, else "0".
    std::string display() const;
    // The display text of one stack value.
    static std::string fmt(double value);

    const std::vector<double>& stack() const { return _stack; }
    // The open entry as typed: an optional "-", digits, at most one ".".
    std::string entry() const;
    bool entering() const { return _entering; }
    bool justComputed() const { return _justComputed; }

private:
    using Operation = double (*)(double a, double b);

    void _onDigit(char digit);
    void _onDot();
    void _onBackspace();
    void _onSign();
    void _startEntry(std::string_view text);
    bool _entryIsLoneZero() const { return !_negative && _digits == "0"; }
    void _commitEntry();
    void _push(double value);
    void _binary(Operation op);

    std::vector<double> _stack;
    // The entry is kept as its sign apart from the rest, with a flag for its ".", so that no key
    // has to look at every digit of a long entry.
    std::string _digits = "0";  // never empty, starts with a digit
    bool _negative = false;
    bool _hasDot = false;
    bool _entering = false;
    bool _justComputed = false;
};
