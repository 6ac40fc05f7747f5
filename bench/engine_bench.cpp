// Time of one key: onKey followed by lines(), as the screen does for every press.
// Each iteration starts from a copy of a prepared engine so that every key meets the same state;
// BM_CopyEngine times that copy alone.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

// Eight fractional values (1.25/7, 2.25/7, ... 8.25/7) and no entry open.
const std::string kFullStack =
    "1 \u00B7 2 5 ENTER 7 \u00F7 2 \u00B7 2 5 ENTER 7 \u00F7 3 \u00B7 2 5 ENTER 7 \u00F7 "
    "4 \u00B7 2 5 ENTER 7 \u00F7 5 \u00B7 2 5 ENTER 7 \u00F7 6 \u00B7 2 5 ENTER 7 \u00F7 "
    "7 \u00B7 2 5 ENTER 7 \u00F7 8 \u00B7 2 5 ENTER 7 \u00F7";

CalculatorEngine prepared(const std::string& keys) {
    CalculatorEngine engine;
    std::istringstream words(keys);
    for (std::string label; words >> label;) engine.onKey(label);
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

}  // namespace
