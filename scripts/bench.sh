#!/usr/bin/env bash
# Builds the engine benchmarks in Release, runs them with ten repetitions each and prints the
# medians, then checks them against the targets: fmt at most 200 ns per value and at least
# 3 times faster than ICU on the same corpus, one key (onKey + lines) at most 2 us.
# Exits non-zero when a target is missed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRPN_ENGINE_ONLY=ON >/dev/null
cmake --build "$build" -j 2 --target fmt_bench engine_bench

args=(--benchmark_repetitions=10 --benchmark_report_aggregates_only=true --benchmark_out_format=csv)
"$build/bench/fmt_bench" "${args[@]}" --benchmark_filter='BM_Fmt$|BM_Icu' --benchmark_out="$build/fmt_bench.csv"
"$build/bench/engine_bench" "${args[@]}" --benchmark_out="$build/engine_bench.csv"

# CSV rows: "name",iterations,real_time,cpu_time,time_unit,...,per_value (seconds, last column).
median() { grep "^\"$2_median\"" "$1" | head -1; }
fmt_ns=$(median "$build/fmt_bench.csv" BM_Fmt | awk -F, '{ printf "%.1f", $NF * 1e9 }')
icu_ns=$(median "$build/fmt_bench.csv" BM_IcuDecimalFormat | awk -F, '{ printf "%.1f", $NF * 1e9 }')
key_ns=$(grep '^"BM_Key/.*_median"' "$build/engine_bench.csv" | awk -F, '$3 > max { max = $3 } END { printf "%.1f", max }')

echo
echo "fmt per value (median):        ${fmt_ns} ns   (target <= 200 ns)"
if [ -n "$icu_ns" ]; then
  echo "ICU DecimalFormat per value:   ${icu_ns} ns   (fmt is $(awk "BEGIN { printf \"%.1f\", $icu_ns / $fmt_ns }")x faster; target >= 3x)"
fi
echo "slowest key, onKey + lines():  ${key_ns} ns   (target <= 2000 ns)"

missed=0
awk "BEGIN { exit !($fmt_ns > 200) }" && { echo "MISSED: fmt per value"; missed=1; }
[ -n "$icu_ns" ] && awk "BEGIN { exit !($icu_ns < 3 * $fmt_ns) }" && { echo "MISSED: fmt vs ICU"; missed=1; }
awk "BEGIN { exit !($key_ns > 2000) }" && { echo "MISSED: one key"; missed=1; }
[ "$missed" -eq 0 ] && echo "All targets met."
exit "$missed"
