#!/usr/bin/env bash
# Measures how the calculator starts as a desktop starts programs, next to two other X calculators
# (xcalc and galculator), a bare Qt Widgets window (Qt's own floor) and the same window with one
# line of text on it (the floor of any window that shows text): a private Xvfb with the
# openbox window manager and a private session D-Bus on which the accessibility bus is running (as
# on a desktop session); each program is started several times, interleaved, each launch with a
# new empty HOME and a minimal environment. Prints the medians of
#   map       exec to the window being mapped (ms)
#   frame     exec to the window first showing drawn content (ms; the probe checks the window each
#             time the X server reports drawing into it)
#   after     frame - map, per launch (ms)
#   cpu       CPU time from exec to a second after the map (ms, all threads)
#   pss, rss  proportional and resident memory then (MiB)
#   dirty     memory the program wrote itself then (Private_Dirty, MiB): unlike PSS, it does not
#             depend on which other programs map the same libraries at the time
#   idle      CPU time over the next five idle seconds (ms) and the most times any thread of the
#             program woke up in them over all launches
# and checks the calculator (the first program) against its targets: its first frame at most 1.15
# times the bare window's and at most 10 ms after its map, its CPU time at most 1.25 times the
# bare window's, no idle wake-ups.
#
# Usage: bench/startup.sh [--no-wm] [--no-bus] [--callgrind DIR] [RUNS [PROGRAM...]]
#   --no-wm   no window manager: windows are mapped by the X server directly
#   --no-bus  no session D-Bus at all
#   --callgrind DIR  instead of timing, starts each PROGRAM once under callgrind in the same
#             session, keeps the profiles in DIR and prints where the main thread's instructions
#             went up to a second after the first frame (bench/startup/callgrind_phases.sh)
#   RUNS      launches of each program (10 by default)
#   PROGRAM   calculators to measure, each a path or NAME=PATH (the first is checked against the
#             targets); by default build-release/src/rpn-calculator, configured in Release and built
#             when missing.
# Needs the packages of scripts/setup.sh --bench, which it runs first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/x11.sh
source bench/startup/launches.sh

wm=1
bus=1
callgrind=
while [ $# -gt 0 ]; do
  case $1 in
    --no-wm) wm=0 ;;
    --no-bus) bus=0 ;;
    --callgrind)
      callgrind=$(mkdir -p "$2" && realpath "$2")
      shift
      ;;
    *) break ;;
  esac
  shift
done
runs=${1:-10}
shift || true

bash scripts/setup.sh --bench

if [ $# -eq 0 ]; then
  if [ ! -x build-release/src/rpn-calculator ]; then
    cmake --preset build-release >/dev/null
    cmake --build build-release --target rpn-calculator
  fi
  set -- build-release/src/rpn-calculator
fi
names=()
commands=()
for program in "$@"; do
  if [[ $program == *=* ]]; then
    names+=("${program%%=*}")
    program=${program#*=}
  else
    names+=("$(basename "$program")")
  fi
  [[ $program == */* ]] && program=$(realpath "$program")
  commands+=("$program")
done

work=$(mktemp -d)
cleanup() {
  stop_started
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

c++ -O2 -std=c++17 -o "$work/startup_probe" bench/startup/startup_probe.cpp -lX11 -lXdamage
names+=(xcalc galculator)
commands+=(xcalc galculator)
for floor in bare-qt-window=bare_window qt-text-window=text_window; do
  # shellcheck disable=SC2046
  c++ -O2 -std=c++17 -fPIC -o "$work/${floor%%=*}" "bench/startup/${floor#*=}.cpp" \
    $(pkg-config --cflags --libs Qt6Widgets)
  names+=("${floor%%=*}")
  commands+=("$work/${floor%%=*}")
done
xcalc=$((${#names[@]} - 4)) galculator=$((${#names[@]} - 3)) bare=$((${#names[@]} - 2)) text=$((${#names[@]} - 1))
# The bare window is of one colour: its first drawing after the map is its first frame.
declare -A probe_flags=([$bare]=--any-drawing)

start_xvfb "$work"
mkdir -m 700 "$work/runtime"
# What a desktop session hands every program it starts, and no more.
session=(DISPLAY="$DISPLAY" PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 USER="$(id -un)"
  LOGNAME="$(id -un)" SHELL=/bin/sh XDG_RUNTIME_DIR="$work/runtime")

if [ "$bus" = 1 ]; then
  env -i "${session[@]}" HOME="$work" dbus-daemon --session --nofork --print-address=3 \
    3>"$work/bus" 2>/dev/null &
  started_pids+=("$!")
  wait_until 10 test -s "$work/bus" || { echo "dbus-daemon did not start" >&2; exit 1; }
  session+=(DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/bus")")
  # A desktop session has the accessibility bus up before programs start: start it by activation.
  env -i "${session[@]}" dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null
fi
if [ "$wm" = 1 ]; then
  start_openbox "$work" env -i "${session[@]}" HOME="$work"
fi

launch() { # index -> one line of figures
  local home
  home=$(mktemp -d "$work/home.XXXXXX")
  # shellcheck disable=SC2086
  env -i "${session[@]}" HOME="$home" "$work/startup_probe" ${probe_flags[$1]:-} "${commands[$1]}"
  rm -rf "$home"
}

if [ -n "$callgrind" ]; then
  command -v valgrind >/dev/null || { echo "--callgrind needs valgrind" >&2; exit 1; }
  for i in "${!commands[@]}"; do
    [[ ${commands[$i]} == xcalc || ${commands[$i]} == galculator ]] && continue
    rm -f "$callgrind/${names[$i]}".*
    home=$(mktemp -d "$work/home.XXXXXX")
    env -i "${session[@]}" HOME="$home" "$work/startup_probe" valgrind -q --tool=callgrind \
      --separate-threads=yes --callgrind-out-file="$callgrind/${names[$i]}.%p" "${commands[$i]}" >/dev/null || true
    echo "${names[$i]}:"
    profiles=("$callgrind/${names[$i]}".*-01)
    bash bench/startup/callgrind_phases.sh "${profiles[0]}"
  done
  exit 0
fi

echo "session: window manager $([ "$wm" = 1 ] && echo openbox || echo none)," \
  "session bus $([ "$bus" = 1 ] && echo "with the accessibility bus" || echo none), $runs launches each"
time_launches "$runs"

echo
printf '%-18s %7s %7s %6s %7s %7s %7s %7s %8s %7s\n' program map_ms frame_ms after cpu_ms pss_MiB rss_MiB \
  dirty_MiB idle_ms wakeups
declare -A map frame after cpu pss wakeups
for i in "${!names[@]}"; do
  f="$work/$i.txt"
  map[$i]=$(field map_ms "$f" | median)
  frame[$i]=$(field frame_ms "$f" | median)
  after[$i]=$(paste <(field frame_ms "$f") <(field map_ms "$f") | awk '{print $1 - $2}' | median)
  cpu[$i]=$(field cpu_ms "$f" | median)
  pss[$i]=$(field pss_kb "$f" | median)
  wakeups[$i]=$(field idle_wakeups "$f" | sort -n | tail -n1)
  mib() { awk "BEGIN {print $(field "$1" "$f" | median) / 1024}"; }
  printf '%-18s %7s %7s %6.1f %7s %7.1f %7.1f %7.1f %8s %7s\n' "${names[$i]}" "${map[$i]}" \
    "${frame[$i]}" "${after[$i]}" "${cpu[$i]}" "$(mib pss_kb)" "$(mib rss_kb)" "$(mib dirty_kb)" \
    "$(field idle_ms "$f" | median)" "${wakeups[$i]}"
done

echo
ratio() { awk "BEGIN {printf \"%.2f\", $1 / $2}"; }
within() { awk "BEGIN {print ($1 <= $2) ? \"met\" : \"missed\"}"; }
frame_ratio=$(ratio "${frame[0]}" "${frame[$bare]}")
cpu_ratio=$(ratio "${cpu[0]}" "${cpu[$bare]}")
echo "${names[0]} against the bare Qt window:"
echo "  first frame $frame_ratio x (target <= 1.15: $(within "$frame_ratio" 1.15))"
echo "  first frame ${after[0]} ms after the map (target <= 10: $(within "${after[0]}" 10))"
echo "  CPU $cpu_ratio x (target <= 1.25: $(within "$cpu_ratio" 1.25))"
echo "  at most ${wakeups[0]} idle wake-ups in 5 s (target 0: $(within "${wakeups[0]}" 0))"
echo "the window with one line of text against the bare Qt window: first frame" \
  "$(ratio "${frame[$text]}" "${frame[$bare]}") x, CPU $(ratio "${cpu[$text]}" "${cpu[$bare]}") x"
echo "${names[0]}: mapped at $(ratio "${map[0]}" "${map[$xcalc]}") x xcalc" \
  "and $(ratio "${map[0]}" "${map[$galculator]}") x galculator;" \
  "PSS $(ratio "${pss[0]}" "${pss[$galculator]}") x galculator"
