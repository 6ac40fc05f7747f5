#pragma once

// What holds after every key, whatever came before it: checked after each key of random sequences
// by the invariant test and of arbitrary inputs by the key fuzzer.

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/key_labels.h"
#include "entry_grammar.h"

// The engine's observable state, its stack as bit patterns so that a NaN equals itself.
struct EngineState {
    std::vector<std::uint64_t> stackBits;
    std::string entry;
    bool entering;
    bool justComputed;

    explicit EngineState(const CalculatorEngine& engine)
        : entry(engine.entry()), entering(engine.entering()), justComputed(engine.justComputed()) {
        for (double v : engine.stack()) stackBits.push_back(std::bit_cast<std::uint64_t>(v));
    }
    bool operator==(const EngineState&) const = default;
};

inline bool isKeyLabel(std::string_view label) {
    for (std::string_view key : key_labels::kAll) {
        if (label == key) return true;
    }
    return false;
}

// The invariant broken when `label` took the engine from `before` to `after`, or nullptr.
inline const char* brokenInvariant(const EngineState& before, std::string_view label,
                                   const CalculatorEngine& after) {
    if (!isKeyLabel(label) && !(EngineState(after) == before))
        return "a label that is no key changed the state";
    if (after.stack().size() > CalculatorEngine::kStackCapacity) return "stack over capacity";
    if (after.entering()) {
        const std::string entry = after.entry();
        if (!isEntryText(entry)) return "entry text out of grammar";
        if (after.justComputed() && entry != "0") return "entry not \"0\" right after a computation";
        if (after.display() != entry) return "bottom line is not the entry as typed";
    }
    const std::vector<std::string> lines = after.lines();
    if (lines.size() != CalculatorEngine::kLineCount) return "not eight display lines";
    if (lines.back() != after.display()) return "bottom line differs from the display";
    return nullptr;
}
