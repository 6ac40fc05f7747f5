#!/usr/bin/env bash
# The real Windows program under Wine on a private X server with openbox: keys clicked in its
# window reach the display as on Linux, dragging the title bar moves it, minimize leaves it iconic
# and the close button ends it with status 0. The display is read by comparing screen regions
# between key sequences, as the Linux end-to-end test does; the keys' places come from the layout
# that the Linux build prints.
# Usage: wine_e2e_test.sh PROGRAM.exe E2E_TOOLS_DIR QT_BIN_DIR (the Linux build's end-to-end
# tools; Qt's DLL folder) in the Wine prefix WINEPREFIX names (else Wine's default).
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/lib.sh
source "$here/../e2e/lib.sh"
usage="usage: $0 PROGRAM.exe E2E_TOOLS_DIR QT_BIN_DIR"
command -v wine >/dev/null || skip "wine is not installed (scripts/setup.sh --windows installs it)"
app=("$here/../../cmake/toolchains/wine-run.sh" "${3:?$usage}" "${1:?$usage}")
use_e2e_tools "${2:?$usage}"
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

start_x=$win_x start_y=$win_y
drag $((win_x + 40)) $((win_y + 18)) 120 70
read_geometry
moved_x=$((win_x - start_x)) moved_y=$((win_y - start_y))
# Under Wine the window may trail the pointer by the drag-start distance.
{ [ "$moved_x" -ge 100 ] && [ "$moved_x" -le 140 ] && [ "$moved_y" -ge 60 ] && [ "$moved_y" -le 80 ]; } ||
  fail "dragging the title bar by (120, 70) moved the window by ($moved_x, $moved_y)"
echo "drag moved the window by ($moved_x, $moved_y)"

expect_minimize_leaves_iconic
expect_restore_then_close
