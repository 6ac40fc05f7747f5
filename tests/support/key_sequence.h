#pragma once

// Key sequences written as a user reads them off the keypad: labels separated by spaces, as in
// "1 2 ENTER 3 +". No Qt, for the engine's tests and benchmarks as much as the screen's.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

inline std::vector<std::string> keySequence(std::string_view sequence) {
    std::vector<std::string> labels;
    std::istringstream words{std::string(sequence)};
    for (std::string label; words >> label;) labels.push_back(label);
    return labels;
}
