#!/usr/bin/env bash
# The Windows zip as a user gets it: it holds the program, the Qt DLLs, the windows platform plugin,
# the mingw runtime, a README and the licences and nothing else, it is at most 15 MB, and unpacked
# into an empty folder it starts in a fresh Wine prefix with no search path (WINEPATH unset) and
# closes with status 0.
# Usage: zip_test.sh ZIP X11_REGION_DIGEST CALCULATOR_LAYOUT (the Linux end-to-end tools)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
usage="usage: $0 ZIP X11_REGION_DIGEST CALCULATOR_LAYOUT"
zip=$(realpath "${1:?$usage}")
digest_tool=${2:?$usage}
layout_tool=${3:?$usage}
command -v wine >/dev/null || { echo "SKIP: wine is not installed"; exit 77; }

expected="LICENSE.txt Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll README.txt libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll \
licenses/GCC-RUNTIME-LIBRARY-EXCEPTION-3.1.txt licenses/GPL-3.0.txt licenses/LGPL-3.0.txt licenses/NOTICE.txt \
licenses/qt6-base-copyright.txt licenses/winpthreads.txt platforms/qwindows.dll rpn-calculator.exe"
contents=$(unzip -Z1 "$zip" | grep -v '/$' | sort | tr '\n' ' ')
[ "$contents" = "$expected " ] || { echo "FAIL: the zip holds: $contents; expected: $expected" >&2; exit 1; }
size=$(stat -c %s "$zip")
[ "$size" -le $((15 * 1024 * 1024)) ] || { echo "FAIL: the zip is $size bytes, over 15 MB" >&2; exit 1; }
echo "the zip holds exactly the program, what it loads, its README and the licences, $size bytes"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/app"
(cd "$folder/app" && unzip -q "$zip")
# The program carries its icon and its version information.
resources=$(wrestool -l "$folder/app/rpn-calculator.exe")
grep -q "type=group_icon" <<<"$resources" || { echo "FAIL: the program has no icon" >&2; exit 1; }
grep -q "type=version" <<<"$resources" || { echo "FAIL: the program has no version information" >&2; exit 1; }
echo "the program has its icon and version information"
unset WINEPATH
export WINEPREFIX="$folder/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine sets up a new prefix on first use; do that before the program's clock starts.
wine wineboot -i >/dev/null 2>&1
wineserver -w
launcher="$folder/launch"
printf '#!/usr/bin/env bash\ncd %q\nexec wine ./rpn-calculator.exe\n' "$folder/app" >"$launcher"
chmod +x "$launcher"
set -- "$launcher" "$digest_tool" "$layout_tool"
# shellcheck source=../e2e/lib.sh
source "$here/../e2e/lib.sh"
trap 'cleanup; wineserver -k 2>/dev/null || true; rm -rf "$folder"' EXIT

start_x_server
start_window_manager
start_app
sleep 1
read_geometry
echo "the unpacked program opened its ${win_w}x$win_h window"
click_at "$(close_x)" "$(buttons_y)"
expect_exit_zero
echo "close ended the program with status 0"
