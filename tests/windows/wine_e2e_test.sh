#!/usr/bin/env bash
# The real Windows program under Wine on a private X server with openbox: keys clicked in its
# window reach the display as on Linux; Windows sees a window that minimizes but never maximizes;
# dragging the title bar keeps the pressed point under the pointer; minimize leaves it iconic; a
# right click on the title bar opens the system menu at the pointer, whose Minimize and Close
# work; SC_CLOSE (Alt+F4) ends it with status 0. The display is read by comparing screen regions
# between key sequences, as the Linux end-to-end test does; the keys' places come from the layout
# that the Linux build prints.
# Usage: wine_e2e_test.sh PROGRAM.exe E2E_TOOLS_DIR QT_BIN_DIR WINDOW_CHECK.exe (the Linux build's
# end-to-end tools; Qt's DLL folder; the Windows build's window checker) in the Wine prefix
# WINEPREFIX names (else Wine's default).
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/lib.sh
source "$here/../e2e/lib.sh"
usage="usage: $0 PROGRAM.exe E2E_TOOLS_DIR QT_BIN_DIR WINDOW_CHECK.exe"
command -v wine >/dev/null || skip "wine is not installed (scripts/setup.sh --windows installs it)"
qt_bin=${3:?$usage} window_check_exe=${4:?$usage}
app=("$here/../../cmake/toolchains/wine-run.sh" "$qt_bin" "${1:?$usage}")
use_e2e_tools "${2:?$usage}"
# Runs the window checker's steps (see window_check.cpp) under the same Wine server.
window_check() { "$here/../../cmake/toolchains/wine-run.sh" "$qt_bin" "$window_check_exe" "$@"; }
# Wine maps the window before Qt's first paint lands, and takes longer to show each key.
first_paint_wait=1.3 tap_spacing=0.15 settle_interval=0.3 restore_settle=1

start_x_server
start_window_manager
start_app
expect_laid_out_size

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
sleep "$restore_settle"

# A right click on the title bar opens the system menu at the pointer, and moves nothing; its
# Minimize (the n of Mi&nimize) works. Then a right click on the Close button: the menu again,
# never the button's click, and its Close (the c of &Close) ends the program with status 0.
read_geometry
start_x=$win_x start_y=$win_y
xdotool mousemove $((win_x + 40)) $((win_y + 18)) click 3
window_check menu || fail "the system menu did not open at the pointer"
xdotool key n
wait_until 5 window_is_iconic || fail "the system menu's Minimize did not leave the window iconic"
echo "the system menu's Minimize left the window iconic"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowmap --sync "$window"
sleep "$restore_settle"
read_geometry
[ "$win_x $win_y" = "$start_x $start_y" ] || fail "the right click moved the window"
xdotool mousemove "$(close_x)" "$(buttons_y)" click 3
window_check menu || fail "a right click on Close did not open the system menu"
app_ended && fail "a right click on Close closed the window"
xdotool key c
expect_exit_zero
echo "the system menu's Close ended the program with status 0"

start_app
window_check close || fail "SC_CLOSE could not be sent"
expect_exit_zero
echo "SC_CLOSE ended the program with status 0"
