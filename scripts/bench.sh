#!/usr/bin/env bash
# Builds the benchmarks in Release, runs them with ten repetitions each and prints the medians,
# then checks them against the targets: fmt at most 200 ns per value and at least 3 times faster
# than ICU on the same corpus, one key (onKey + lines) at most 2 us; on the calculator in its window
# (offscreen), one key from press to the grabbed window at most 1 ms and a grab alone at most
# 0.5 ms; a press and release of a key, with its animation, repaints that key alone beside the
# display's line and costs at most 2 million instructions (callgrind, where valgrind is installed;
# its CPU time is printed). Exits non-zero when a target is missed.
set -euo pipefail
cd "$(dirname "$0")/.."
build="build-engine"
window_build="build-release"

cmake --preset "$build" >/dev/null
cmake --build "$build" -j 2 --target fmt_bench engine_bench
# The window needs Qt: the optimised build of the whole program.
cmake --preset "$window_build" >/dev/null
cmake --build "$window_build" -j 2 --target window_bench press_bench

args=(--benchmark_repetitions=10 --benchmark_report_aggregates_only=true --benchmark_out_format=csv)
"$build/bench/fmt_bench" "${args[@]}" --benchmark_filter='BM_Fmt$|BM_Icu' --benchmark_out="$build/fmt_bench.csv"
"$build/bench/engine_bench" "${args[@]}" --benchmark_out="$build/engine_bench.csv"

# CSV rows: "name",iterations,real_time,cpu_time,time_unit,...,per_value (seconds, last column).
median() { grep "^\"$2_median\"" "$1" | head -1; }
fmt_ns=$(median "$build/fmt_bench.csv" BM_Fmt | awk -F, '{ printf "%.1f", $NF * 1e9 }')
icu_ns=$(median "$build/fmt_bench.csv" BM_IcuDecimalFormat | awk -F, '{ printf "%.1f", $NF * 1e9 }')
key_ns=$(grep '^"BM_Key/.*_median"' "$build/engine_bench.csv" | awk -F, '$3 > max { max = $3 } END { printf "%.1f", max }')
"$window_build/bench/window_bench" "${args[@]}" --benchmark_out="$window_build/window_bench.csv"
slowest_median() { grep "^\"$2/.*_median\"" "$1" | awk -F, '$3 > max { max = $3 } END { printf "%.1f", max / 1000 }'; }
frame_us=$(slowest_median "$window_build/window_bench.csv" BM_KeyToFrame)
screen_us=$(slowest_median "$window_build/window_bench.csv" BM_KeyToScreen)
grab_us=$(median "$window_build/window_bench.csv" BM_RepaintFrame | awk -F, '{ printf "%.1f", $3 / 1000 }')
press_ok=0
"$window_build/bench/press_bench" 21 | tee "$window_build/press_bench.txt" || press_ok=1
press_us=$(sed -n 's/^CPU per press and release (median): *\([0-9]*\) us$/\1/p' "$window_build/press_bench.txt")
# Instructions repeat from run to run where CPU times move with the machine's load.
press_mi=""
if command -v valgrind >/dev/null; then
  QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*pressAndRelease*' \
    --callgrind-out-file="$window_build/press_bench.callgrind" "$window_build/bench/press_bench" 10 >/dev/null 2>&1
  press_mi=$(awk '/^summary:/ { printf "%.2f", $2 / 10 / 1e6 }' "$window_build/press_bench.callgrind")
fi

echo
echo "fmt per value (median):        ${fmt_ns} ns   (target <= 200 ns)"
if [ -n "$icu_ns" ]; then
  echo "ICU DecimalFormat per value:   ${icu_ns} ns   (fmt is $(awk "BEGIN { printf \"%.1f\", $icu_ns / $fmt_ns }")x faster; target >= 3x)"
fi
echo "slowest key, onKey + lines():  ${key_ns} ns   (target <= 2000 ns)"
echo "slowest key to grabbed window: ${frame_us} us   (target <= 1000 us)"
echo "grab of the window alone:      ${grab_us} us   (target <= 500 us)"
echo "slowest key to own repaint:    ${screen_us} us   (the window repaints only what changed)"
echo "press and release, animated:   ${press_mi:-(no valgrind)} M instructions, ${press_us} us CPU   (target <= 2 M; its frames repaint the key alone)"

missed=0
awk "BEGIN { exit !($fmt_ns > 200) }" && { echo "MISSED: fmt per value"; missed=1; }
[ -n "$icu_ns" ] && awk "BEGIN { exit !($icu_ns < 3 * $fmt_ns) }" && { echo "MISSED: fmt vs ICU"; missed=1; }
awk "BEGIN { exit !($key_ns > 2000) }" && { echo "MISSED: one key"; missed=1; }
awk "BEGIN { exit !($frame_us > 1000) }" && { echo "MISSED: key to grabbed window"; missed=1; }
awk "BEGIN { exit !($grab_us > 500) }" && { echo "MISSED: grab of the window"; missed=1; }
[ "$press_ok" -eq 0 ] || { echo "MISSED: a press repainted more than its key and the display's line"; missed=1; }
[ -n "$press_mi" ] && awk "BEGIN { exit !($press_mi > 2) }" && { echo "MISSED: instructions of a press"; missed=1; }
[ "$missed" -eq 0 ] && echo "All targets met."
exit "$missed"
