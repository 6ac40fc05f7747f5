#!/usr/bin/env bash
# The real Windows program under Wine on a private X server with openbox: keys clicked in its
# window reach the display as on Linux; Windows sees a window that minimizes but never maximizes;
# dragging the title bar keeps the pressed point under the pointer; minimize leaves it iconic and
# SC_CLOSE (Alt+F4) ends it with status 0. The display is read by comparing screen regions
# between key sequences, as the Linux end-to-end test does; the keys' places come from the layout
# that the Linux build prints.
# Usage: wine_e2e_test.sh RPN_CALCULATOR_EXE CALCULATOR_LAYOUT X11_REGION_DIGEST WINDOW_CHECK_EXE
# (RPN_WINE_QT_BIN: Qt's DLL folder; WINEPREFIX: a prepared prefix, else Wine's default)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
usage="usage: $0 RPN_CALCULATOR_EXE CALCULATOR_LAYOUT X11_REGION_DIGEST WINDOW_CHECK_EXE"
exe=${1:?$usage}
layout_tool=${2:?$usage}
digest_tool=${3:?$usage}
window_check_exe=${4:?$usage}
command -v wine >/dev/null || { echo "SKIP: wine is not installed"; exit 77; }

# The shared end-to-end helpers start "the program" as one command: a launcher for the .exe.
launcher=$(mktemp)
printf '#!/usr/bin/env bash\nexec %q %q %q\n' "$here/../../cmake/toolchains/wine-run.sh" \
  "${RPN_WINE_QT_BIN:?RPN_WINE_QT_BIN names the folder of Qt for Windows DLLs}" "$exe" >"$launcher"
chmod +x "$launcher"
# Runs the window checker's steps (see window_check.cpp) under the same Wine server.
window_check() { "$here/../../cmake/toolchains/wine-run.sh" "$RPN_WINE_QT_BIN" "$window_check_exe" "$@"; }
set -- "$launcher" "$digest_tool" "$layout_tool"
# Wine takes longer than the Linux program to show each key.
tap_spacing=0.15 settle_interval=0.3 restore_settle=1 window_wait=60
# shellcheck source=../e2e/lib.sh
source "$here/../e2e/lib.sh"
trap 'cleanup; rm -f "$launcher"' EXIT

start_x_server
start_window_manager
start_app
sleep 1 # Wine maps the window before Qt's first paint lands
read_geometry

[ "$layout_w $layout_h" = "$win_w $win_h" ] || fail "the window is ${win_w}x$win_h, the laid-out screen ${layout_w}x$layout_h"

initial=$(display_digest)
fifteen=$(shows_after "1 2 ENTER 3 +")
[ "$fifteen" != "$initial" ] || fail "1 2 ENTER 3 + left the display unchanged"
typed_fifteen=$(shows_after "CLEAR 1 5")
[ "$fifteen" = "$typed_fifteen" ] || fail "1 2 ENTER 3 + and 1 5 show different displays"
zero=$(shows_after "CLEAR")
[ "$zero" != "$fifteen" ] || fail "CLEAR left 15 on the display"
[ "$zero" = "$initial" ] || fail "CLEAR does not show the display the program started with"
echo "1 2 ENTER 3 + shows what 1 5 shows (15); CLEAR shows the initial display"

window_check styles maximize minimize restore || fail "the window is not as Windows should see it"

start_x=$win_x start_y=$win_y
drag $((win_x + 40)) $((win_y + 18)) 150 100
expect_moved_by "$start_x" "$start_y" 150 100

expect_minimize_leaves_iconic
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowmap --sync "$window"
window_check close || fail "SC_CLOSE could not be sent"
expect_exit_zero
echo "SC_CLOSE ended the program with status 0"
