#pragma once

// The form every open entry keeps: optional "-", one or more digits, then optionally "." and any
// number of digits. Shared by the invariant test and the key fuzzer.

#include <string_view>

inline bool isEntryText(std::string_view s) {
    std::size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
    const std::size_t digitsStart = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == digitsStart) return false;
    if (i == s.size()) return true;
    if (s[i] != '.') return false;
    for (++i; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
    }
    return true;
}
