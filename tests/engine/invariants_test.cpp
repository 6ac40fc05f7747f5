// Invariants checked after every key of many random key sequences from a fixed seed.

#include <gtest/gtest.h>

#include <random>

#include "engine/key_labels.h"
#include "engine_invariants.h"

namespace {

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
            const EngineState before(engine);
            engine.onKey(label);
            const char* broken = brokenInvariant(before, label, engine);
            ASSERT_TRUE(broken == nullptr)
                << broken << " after: " << typed << "(entry '" << engine.entry() << "')";
        }
    }
}

}  // namespace
