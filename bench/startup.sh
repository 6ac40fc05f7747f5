#!/usr/bin/env bash
# Measures how the calculator starts next to two other X calculators (xcalc and galculator):
# each is started several times, interleaved, on a private Xvfb without a window manager, and the
# medians are printed for
#   map     exec to the window being mapped
#   paint   exec to the window first showing drawn content (it holds more than one colour)
#   rss     resident memory after a second of idleness
#   idle    CPU time used over the next five idle seconds (clock ticks of 10 ms)
# Usage: bench/startup.sh [RUNS [PROGRAM]]   (7 runs of build/src/rpn-calculator by default,
# which is built first when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}

need=()
command -v xcalc >/dev/null || need+=(x11-apps)
command -v galculator >/dev/null || need+=(galculator)
command -v Xvfb >/dev/null || need+=(xvfb)
[ -f /usr/include/X11/Xlib.h ] || need+=(libx11-dev)
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with: sudo apt-get install -y ${need[*]}" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${need[@]}"
fi

app=${2:-build/src/rpn-calculator}
if [ ! -x "$app" ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build --target rpn-calculator
fi

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

c++ -O2 -std=c++17 -o "$work/startup_probe" bench/startup/startup_probe.cpp -lX11

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export XDG_RUNTIME_DIR="$work"

names=(rpn-calculator xcalc galculator)
commands=("$app" xcalc galculator)

# One untimed start of each first, so every program meets warm file caches.
for i in "${!names[@]}"; do "$work/startup_probe" "${commands[$i]}" >/dev/null; done

for run in $(seq "$runs"); do
  for i in "${!names[@]}"; do
    line=$("$work/startup_probe" "${commands[$i]}")
    echo "run $run ${names[$i]}: $line"
    echo "$line" >>"$work/${names[$i]}.txt"
  done
done

median() { # field file
  sed -E "s/.*$1=([-0-9.]+).*/\1/" "$2" | sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'
}

echo
printf '%-16s %9s %9s %9s %11s\n' program map_ms paint_ms rss_MB idle_ticks
declare -A map
for name in "${names[@]}"; do
  f="$work/$name.txt"
  map[$name]=$(median map_ms "$f")
  printf '%-16s %9s %9s %9.1f %11s\n' "$name" "${map[$name]}" "$(median paint_ms "$f")" \
    "$(awk "BEGIN {print $(median rss_kb "$f") / 1024}")" "$(median idle_ticks "$f")"
done

echo
ratio() { awk "BEGIN {printf \"%.2f\", $1 / $2}"; }
rss_mb=$(awk "BEGIN {printf \"%.1f\", $(median rss_kb "$work/rpn-calculator.txt") / 1024}")
max_idle=$(sed -E 's/.*idle_ticks=([0-9]+).*/\1/' "$work/rpn-calculator.txt" | sort -n | tail -n1)
echo "mapped: $(ratio "${map[rpn-calculator]}" "${map[xcalc]}") x xcalc (target <= 1.3)," \
  "$(ratio "${map[rpn-calculator]}" "${map[galculator]}") x galculator (target <= 0.6)"
echo "resident: ${rss_mb} MB (target <= 26); idle CPU: at most ${max_idle} ticks in 5 s over all runs (target 0)"
