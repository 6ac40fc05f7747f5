#pragma once

// Helpers shared by the engine tests: key sequences pressed on an engine, and a value's bit pattern.

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "key_sequence.h"

// Applies space-separated labels; "F" stands for 1 ENTER 2 ENTER ... 8 ENTER.
inline void press(CalculatorEngine& engine, const std::string& keys) {
    for (const std::string& label : keySequence(keys)) {
        if (label == "F") {
            for (char d = '1'; d <= '8'; ++d) {
                engine.onKey(std::string(1, d));
                engine.onKey("ENTER");
            }
        } else {
            engine.onKey(label);
        }
    }
}

inline std::uint64_t bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}
