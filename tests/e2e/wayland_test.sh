#!/usr/bin/env bash
# The program as a native Wayland client under weston (weston's X11 backend in a private X
# server, which hands it the X pointer): a drag on the title bar keeps the pressed point under the
# pointer, a press on a see-through corner of the window moves nothing, reaching the desktop;
# clicked keys reach the display, Close ends the program with status 0, and Minimize hides the
# window (weston's desktop shell hides minimized windows). Its opaque body shows exactly the
# reference rendering's pixels, at scale factors 1 and 2. The program writes nothing on its
# standard error or output all along. Arguments: PROGRAM E2E_TOOLS_DIR [SANITIZED], where
# SANITIZED is 1 for a build under the sanitizers.
source "$(dirname "$0")/lib.sh"
use_program_and_tools "$@"
sanitized=${3:-0}

# shellcheck source=tests/e2e/weston.sh
source "$(dirname "$0")/weston.sh"

# As start_x_server does, on a screen tall enough for weston's output to hold the window at scale
# factor 2 (the later -screen wins).
output_w=1000 output_h=1300
start_xvfb "$work" -wr -screen 0 1280x1400x24 || fail "no X server"
export XDG_RUNTIME_DIR="$work"
read_panel_colour

# Weston's output lies at the X screen's top-left; the pointer waits below and right of it.
outside_x=$((output_w + 100)) outside_y=$((output_h + 50))
desktop_x=10 desktop_y=$((output_h - 10))
start_weston --width=$output_w --height=$output_h
enter_weston_output $((output_w / 2)) $((output_h / 2))
search=(0 0 "$output_w" "$output_h")

start_wayland_app QT_SCALE_FACTOR=1
locate_window
sleep 0.5 # the first paint lands
locate_window
start_x=$win_x start_y=$win_y
drag $((win_x + 40)) $((win_y + 18)) 120 70
locate_window
moved_x=$((win_x - start_x)) moved_y=$((win_y - start_y))
[ "$moved_x $moved_y" = "120 70" ] || fail "a drag by (120, 70) moved the window by ($moved_x, $moved_y)"
echo "a drag by (120, 70) moved the window by ($moved_x, $moved_y)"

start_x=$win_x start_y=$win_y
drag $((win_x + 2)) $((win_y + 2)) 100 60
locate_window
[ "$win_x $win_y" = "$start_x $start_y" ] || fail "a press on a see-through corner moved the window"
echo "a press on a see-through corner reaches what lies beneath"

pointer_off_window
initial=$(display_digest)
fifteen=$(shows_after "1 2 ENTER 3 +")
[ "$fifteen" != "$initial" ] || fail "1 2 ENTER 3 + left the display unchanged"
expect_same "1 2 ENTER 3 + and 1 5 both show 15" "$fifteen" "$(shows_after "CLEAR 1 5")"
expect_same "CLEAR shows the display the program started with" "$initial" "$(shows_after "CLEAR")"

click_at "$(close_x)" "$(buttons_y)"
expect_exit_zero
echo "close ended the program with status 0"

# A second run, for the reference rendering and Minimize: a minimized window is not brought
# back here. A third, at scale factor 2.
start_wayland_app QT_SCALE_FACTOR=1
locate_window
expect_body_as_rendered
click_at "$(minimize_x)" "$(buttons_y)"
wait_until 5 panel_gone || fail "minimize left the window on weston's output"
app_ended && fail "the program ended on minimize: $(cat "$work/app.log")"
echo "minimize hid the window"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

scale=2
start_wayland_app QT_SCALE_FACTOR=2
locate_window
expect_body_as_rendered
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

[ ! -s "$work/app.log" ] || fail "the program wrote: $(cat "$work/app.log")"
echo "the program wrote nothing"
