#!/usr/bin/env bash
# Cross-builds the calculator and its tests for Windows x64 with mingw-w64, runs every test program
# under Wine, runs the real .exe under Wine on a private X server (keys, drag, the window's styles
# and system commands, minimize, close),
# and checks the Windows zip from scripts/package.sh in an empty folder and a fresh Wine prefix.
#
# Needs Qt 6 built for x86_64-w64-mingw32: RPN_QT_WINDOWS names its folder (holding lib/cmake/Qt6)
# or a .tar.xz of that folder, unpacked into the build folder.
#   RPN_QT_WINDOWS=/path/to/qt6.4.2-mingw-w64.tar.xz bash scripts/test-windows.sh
set -euo pipefail
[ -z "${RPN_QT_WINDOWS:-}" ] || RPN_QT_WINDOWS=$(realpath -m "$RPN_QT_WINDOWS")
cd "$(dirname "$0")/.."
root=$(pwd)
build=${RPN_WINDOWS_BUILD_DIR:-build-windows}

source scripts/lib/windows-qt.sh
[ -n "${RPN_QT_WINDOWS:-}" ] || { windows_qt_missing; exit 2; }

bash scripts/setup.sh
bash scripts/setup.sh --windows

# Qt for Windows: used in place, or unpacked once into the build folder.
mkdir -p "$build"
build=$(cd "$build" && pwd)
qt=$(windows_qt_prefix "$RPN_QT_WINDOWS" "$build")
echo "Qt for Windows: $qt"

# Wine: a prefix of our own with Wine's fonts, and one server kept running for all the programs.
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wine wineboot -i >/dev/null 2>&1
  wineserver -w
fi
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
wineserver -p >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true' EXIT

jobs=$(nproc)
RPN_QT_PREFIX=$qt cmake --preset windows-mingw -B "$build" -DRPN_QT_PREFIX="$qt" >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 180

# The end-to-end test places its clicks with the key layout that the Linux build prints.
host="$build/host"
cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRPN_BENCH=OFF >/dev/null
cmake --build "$host" -j "$jobs" --target calculator_layout x11_region_digest
wineserver -k
RPN_WINE_QT_BIN="$qt/bin" bash tests/windows/wine_e2e_test.sh "$build/src/rpn-calculator.exe" \
  "$host/tests/e2e/calculator_layout" "$host/tests/e2e/x11_region_digest" "$build/tests/windows/window_check.exe"

# The zip: built by the packaging script, started from an empty folder in a fresh prefix.
RPN_QT_WINDOWS=$qt RPN_WINDOWS_BUILD_DIR=$build bash scripts/package.sh windows
bash tests/windows/zip_test.sh "$root"/dist/rpn-calculator-*-win64.zip \
  "$host/tests/e2e/x11_region_digest" "$host/tests/e2e/calculator_layout"
echo "Windows: all tests passed"
