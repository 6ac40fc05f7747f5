// Invariants checked after every key of many random key sequences from a fixed seed.

#include <gtest/gtest.h>

#include <random>

#include "engine/key_labels.h"
#include "entry_grammar.h"
#include "test_support.h"

namespace {

std::string invariantBreak(const CalculatorEngine& engine) {
    if (engine.stack().size() > CalculatorEngine::kStackCapacity) return "stack over capacity";
    if (engine.entering() && !isEntryText(engine.entry())) return "bad entry text '" + engine.entry() + "'";
    if (engine.entering() && engine.justComputed() && engine.entry() != "0") return "computed entry not 0";
    if (engine.lines().size() != CalculatorEngine::kLineCount) return "not eight lines";
    return {};
}

TEST(Invariants, HoldAfterEveryKeyOfRandomSequences) {
    std::vector<std::string> labels(key_labels::kAll.begin(), key_labels::kAll.end());
    labels.insert(labels.end(), {"bogus", ""});  // not keys: they must change nothing
    std::mt19937 random(20261216);
    std::uniform_int_distribution<std::size_t> pick(0, labels.size() - 1);
    for (int sequence = 0; sequence < 2000; ++sequence) {
        CalculatorEngine engine;
        std::string typed;
        for (int key = 0; key < 60; ++key) {
            const std::string& label = labels[pick(random)];
            typed += label + ' ';
            engine.onKey(label);
            const std::string broken = invariantBreak(engine);
            ASSERT_TRUE(broken.empty()) << broken << " after: " << typed;
        }
    }
}

}  // namespace
