#!/usr/bin/env bash
# Measures the Windows program's start under Wine next to a bare Qt Widgets window built with the
# same Qt for Windows (bench/startup/bare_window.cpp): both cross-built with mingw-w64 in Release,
# started in turn RUNS times (after one untimed start of each) on a private Xvfb with openbox, with
# one Wine prefix whose server and services are kept running, so that what is timed is the program
# and not Wine's own start. Prints the medians of the time from exec of `wine` to the window being
# mapped and to its first drawn frame (bench/startup/startup_probe.cpp), and the calculator's
# first frame as a ratio of the bare window's.
#
# Usage: RPN_QT_WINDOWS=/path/to/qt6.4.2-mingw-w64.tar.xz bash bench/startup_wine.sh [RUNS]
# (the Qt for Windows archive or folder, as for scripts/test-windows.sh; RUNS is 10 by default)
set -euo pipefail
[ -z "${RPN_QT_WINDOWS:-}" ] || RPN_QT_WINDOWS=$(realpath -m "$RPN_QT_WINDOWS")
cd "$(dirname "$0")/.."
runs=${1:-10}
build=${RPN_WINDOWS_BUILD_DIR:-build-windows}
source scripts/lib/windows-qt.sh
source bench/startup/launches.sh
source scripts/lib/x11.sh
source scripts/lib/wine.sh
[ -n "${RPN_QT_WINDOWS:-}" ] || { windows_qt_missing; exit 2; }

windows_configure "$build"
build=$windows_build qt=$windows_qt
cmake --build "$build" -j 2 --target rpn-calculator
cmake -S bench/startup -B "$build/bare-qt-window" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  --toolchain "$(pwd)/cmake/toolchains/mingw-w64-x86_64.cmake" -DRPN_QT_PREFIX="$qt" >/dev/null
cmake --build "$build/bare-qt-window"
names=(rpn-calculator bare-qt-window)
programs=("$build/src/rpn-calculator.exe" "$build/bare-qt-window/bare-qt-window.exe")

work=$(mktemp -d)
cleanup() {
  exec 4>&- || true
  wineserver -k 2>/dev/null || true
  stop_started
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
c++ -O2 -std=c++17 -o "$work/startup_probe" bench/startup/startup_probe.cpp -lX11 -lXdamage

start_xvfb "$work" || exit 1
start_openbox "$work" || exit 1

# As cmake/toolchains/wine-run.sh runs the build's programs: Qt's and the mingw runtime's DLLs
# through WINEPATH, Wine's own fonts in the prefix.
use_wine_prefix "$build/wineprefix"
use_windows_runtime "$qt/bin"
wineserver -p >/dev/null 2>&1 || true  # already running: kept as it is
# Wine's own services (the desktop, plug and play...) end with the last Windows program and would
# start again, for seconds, with each launch: a program that waits on a pipe holds them up.
mkfifo "$work/hold"
wine cmd /c pause <"$work/hold" >/dev/null 2>&1 &
exec 4>"$work/hold"
wine cmd /c exit >/dev/null 2>&1

# The bare window is of one colour: its first drawing after the map is its first frame.
flags=("" --any-drawing)
launch() { # index -> one line of figures
  # shellcheck disable=SC2086
  "$work/startup_probe" ${flags[$1]} wine "${programs[$1]}"
}
time_launches "$runs"
echo
printf '%-16s %8s %9s\n' program map_ms frame_ms
declare -A frame
for i in "${!names[@]}"; do
  frame[$i]=$(field frame_ms "$work/$i.txt" | median)
  printf '%-16s %8s %9s\n' "${names[$i]}" "$(field map_ms "$work/$i.txt" | median)" "${frame[$i]}"
done
echo "first frame under Wine: $(awk "BEGIN {printf \"%.2f\", ${frame[0]} / ${frame[1]}}") x the bare Qt window's"
