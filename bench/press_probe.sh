#!/usr/bin/env bash
# CPU of key presses in a real X session, the calculator beside xcalc, galculator and Qt's floor
# for a click (press/press_floor.cpp: a key-sized repaint on press and on release, no animation): a private
# Xvfb with openbox, each program in turn, "7" and "+" clicked alternately through XTest
# (xdotool: press, 100 ms held, release, 150 ms for the animation), the CPU time of the program
# and of the X server read from /proc before and after. Rounds take turns so that load is shared.
#
#     bash bench/press_probe.sh [PRESSES [ROUNDS [NAME=BINARY...]]]
#
# NAME=BINARY adds another build of the calculator (as "after=build/src/rpn-calculator
# before=/tmp/old/rpn-calculator"); without any, build-release/src/rpn-calculator is measured.
# Key positions are the programs' default layouts, in window coordinates.
set -euo pipefail
cd "$(dirname "$0")/.."
presses=${1:-51}
rounds=${2:-2}
shift $(($# > 2 ? 2 : $#))
calculators=("$@")
[ ${#calculators[@]} -gt 0 ] || calculators=("rpn-calculator=build-release/src/rpn-calculator")

display=:$((60 + RANDOM % 30))
work=$(mktemp -d)
# shellcheck disable=SC2046
c++ -O2 -std=c++17 -fPIC -o "$work/press_floor" bench/press/press_floor.cpp $(pkg-config --cflags --libs Qt6Widgets)
Xvfb "$display" -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

# measure NAME COMMAND X7,Y7 XPLUS,YPLUS [CLASS]: one line of figures for PRESSES presses. The
# window is found by its process, or by its class where the program does not name its process.
measure() {
  local name=$1 command=$2 seven=$3 plus=$4 class=${5:-} pid window i at program0 server0
  HOME=$work/home XDG_RUNTIME_DIR=$work $command >/dev/null 2>&1 &
  pid=$!
  if [ -n "$class" ]; then
    window=$(xdotool search --sync --onlyvisible --class "$class" 2>/dev/null | head -1)
  else
    window=$(xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1)
  fi
  xdotool windowmove --sync "$window" 100 100 windowactivate --sync "$window" 2>/dev/null || true
  sleep 1
  program0=$(ticks "$pid")
  server0=$(ticks "$server")
  for i in $(seq "$presses"); do
    at=$seven
    [ $((i % 2)) -eq 0 ] && at=$plus
    xdotool mousemove --window "$window" "${at%,*}" "${at#*,}" mousedown 1 sleep 0.1 mouseup 1 sleep 0.15
  done
  echo "$name program_us=$((($(ticks "$pid") - program0) * 1000000 / hz / presses))" \
    "server_us=$((($(ticks "$server") - server0) * 1000000 / hz / presses))"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null || true
}

for round in $(seq "$rounds"); do
  for calculator in "${calculators[@]}"; do
    measure "${calculator%%=*}" "${calculator#*=}" 52,343 327,481
  done
  measure qt-floor "$work/press_floor" 52,343 327,481
  measure xcalc xcalc 68,327 202,362 XCalc
  measure galculator galculator 35,200 230,320 galculator
  echo "(round $round of $rounds, $presses presses each)"
done
