#!/usr/bin/env bash
# The Windows zip as a user gets it: it holds the program, the Qt DLLs, the windows platform plugin,
# the mingw runtime, a README and the licences and nothing else, it is at most 15 MB, and unpacked
# into an empty folder it starts in a fresh Wine prefix with no search path (WINEPATH unset) and
# closes with status 0.
# Usage: zip_test.sh ZIP E2E_TOOLS_DIR (the Linux build's end-to-end tools)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/lib.sh
source "$here/../e2e/lib.sh"
# shellcheck source=scripts/lib/wine.sh
source "$here/../../scripts/lib/wine.sh"
usage="usage: $0 ZIP E2E_TOOLS_DIR"
zip=$(realpath "${1:?$usage}")
use_e2e_tools "${2:?$usage}"
command -v wine >/dev/null || skip "wine is not installed (scripts/setup.sh --windows installs it)"

expected="LICENSE.txt Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll README.txt libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll \
licenses/GCC-RUNTIME-LIBRARY-EXCEPTION-3.1.txt licenses/GPL-3.0.txt licenses/LGPL-3.0.txt licenses/NOTICE.txt \
licenses/qt6-base-copyright.txt licenses/winpthreads.txt platforms/qwindows.dll rpn-calculator.exe"
contents=$(unzip -Z1 "$zip" | grep -v '/$' | sort | tr '\n' ' ')
[ "$contents" = "$expected " ] || fail "the zip holds: $contents; expected: $expected"
size=$(stat -c %s "$zip")
[ "$size" -le $((15 * 1024 * 1024)) ] || fail "the zip is $size bytes, over 15 MB"
echo "the zip holds exactly the program, what it loads, its README and the licences, $size bytes"

mkdir "$work/app"
(cd "$work/app" && unzip -q "$zip")
# The program carries its icon and its version information.
resources=$(wrestool -l "$work/app/rpn-calculator.exe")
grep -q "type=group_icon" <<<"$resources" || fail "the program has no icon"
grep -q "type=version" <<<"$resources" || fail "the program has no version information"
echo "the program has its icon and version information"
unset WINEPATH
# Wine sets up a new prefix on first use; do that before the program's clock starts.
use_wine_prefix "$work/prefix"
trap 'wineserver -k 2>/dev/null || true; cleanup' EXIT
app=(env -C "$work/app" wine ./rpn-calculator.exe)
first_paint_wait=1.3

start_x_server
start_window_manager
start_app
echo "the unpacked program opened its ${win_w}x$win_h window"
expect_close_exits_zero
