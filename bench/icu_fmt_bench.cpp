// The fmt corpus through ICU's DecimalFormat set up as close to fmt's rules as ICU allows:
// en_US, pattern "#,##0.###", at most 11 significant digits, halves rounded up (away from zero).
// Converting to a UTF-8 std::string is timed too, since fmt returns one.

#include <benchmark/benchmark.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <string>

#include "fmt_corpus.h"

namespace {

void BM_IcuDecimalFormat(benchmark::State& state) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icu::Locale("en", "US"), status);
    icu::DecimalFormat format(icu::UnicodeString(u"#,##0.###"), symbols, status);
    if (U_FAILURE(status)) {
        state.SkipWithError(u_errorName(status));
        return;
    }
    format.setSignificantDigitsUsed(true);
    format.setMaximumSignificantDigits(11);
    format.setRoundingMode(icu::DecimalFormat::kRoundHalfUp);

    const auto& corpus = fmtCorpus();
    for (auto _ : state) {
        for (double value : corpus) {
            icu::UnicodeString text;
            format.format(value, text);
            std::string utf8;
            text.toUTF8String(utf8);
            benchmark::DoNotOptimize(utf8);
        }
    }
    state.counters["per_value"] =
        benchmark::Counter(static_cast<double>(corpus.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IcuDecimalFormat);

}  // namespace
