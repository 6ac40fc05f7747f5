// Time of CalculatorEngine::fmt per value over a fixed mixed corpus; see icu_fmt_bench.cpp for
// the same corpus through ICU's DecimalFormat, the baseline it is compared with.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"
#include "fmt_corpus.h"

namespace {

void BM_Fmt(benchmark::State& state) {
    const auto& corpus = fmtCorpus();
    for (auto _ : state) {
        for (double value : corpus) {
            std::string text = CalculatorEngine::fmt(value);
            benchmark::DoNotOptimize(text);
        }
    }
    state.counters["per_value"] =
        benchmark::Counter(static_cast<double>(corpus.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Fmt);

// One value at a time, to show which paths the corpus time goes to.
void BM_FmtOne(benchmark::State& state) {
    const double value = fmtCorpus()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        std::string text = CalculatorEngine::fmt(value);
        benchmark::DoNotOptimize(text);
    }
    state.SetLabel(CalculatorEngine::fmt(value).substr(0, 24));
}
BENCHMARK(BM_FmtOne)->DenseRange(0, static_cast<int>(fmtCorpus().size()) - 1);

}  // namespace
