// Time of one key: onKey followed by lines(), as the screen does for every press.
// Each iteration starts from a copy of a prepared engine so that every key meets the same state;
// BM_CopyEngine times that copy alone. BM_KeyOnLongEntry times keys alone on an entry of a million
// digits, where a key that touched every digit would show.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "full_stack.h"
#include "key_sequence.h"

namespace {

const std::string kFullStack(kFullStackKeys);

CalculatorEngine prepared(const std::string& keys) {
    CalculatorEngine engine;
    for (const std::string& label : keySequence(keys)) engine.onKey(label);
    return engine;
}

void BM_Key(benchmark::State& state, const std::string& setup, const std::string& key) {
    const CalculatorEngine start = prepared(setup);
    for (auto _ : state) {
        CalculatorEngine engine = start;
        engine.onKey(key);
        std::vector<std::string> lines = engine.lines();
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK_CAPTURE(BM_Key, digit_extends_entry, std::string("1 2 3 4 5"), std::string("6"));
BENCHMARK_CAPTURE(BM_Key, enter_pushes_entry, std::string("1 ENTER 3 \u00F7 2 ENTER 1 2 3 4 5"),
                  std::string("ENTER"));
BENCHMARK_CAPTURE(BM_Key, times_on_full_stack, kFullStack, std::string("\u00D7"));
BENCHMARK_CAPTURE(BM_Key, divide_pushes_entry_on_full_stack, kFullStack + " 9", std::string("\u00F7"));
BENCHMARK_CAPTURE(BM_Key, unknown_label_on_full_stack, kFullStack, std::string("bogus"));

void BM_CopyEngine(benchmark::State& state) {
    const CalculatorEngine start = prepared(kFullStack);
    for (auto _ : state) {
        CalculatorEngine engine = start;
        benchmark::DoNotOptimize(engine);
    }
}
BENCHMARK(BM_CopyEngine);

// Keys pressed in turn on one engine whose entry is a million digits long (then the given tail);
// each sequence leaves the entry as it found it, and the time is per key.
void BM_KeyOnLongEntry(benchmark::State& state, const std::string& tail,
                       const std::vector<std::string>& keys) {
    CalculatorEngine engine;
    for (int i = 0; i < 1'000'000; ++i) engine.onKey("1");
    for (const std::string& label : keySequence(tail)) engine.onKey(label);
    for (auto _ : state) {
        for (const std::string& key : keys) engine.onKey(key);
        benchmark::DoNotOptimize(engine);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}
BENCHMARK_CAPTURE(BM_KeyOnLongEntry, sign_twice, std::string(), std::vector<std::string>{"\u00B1", "\u00B1"});
BENCHMARK_CAPTURE(BM_KeyOnLongEntry, dot_after_dot, std::string("\u00B7"),
                  std::vector<std::string>{"\u00B7"});
BENCHMARK_CAPTURE(BM_KeyOnLongEntry, digit_then_backspace, std::string("\u00B7"),
                  std::vector<std::string>{"5", "\u25C4"});

}  // namespace
