#!/usr/bin/env bash
# Under a window manager (openbox): dragging the title bar keeps the pressed point under the
# pointer, the window manager offers no maximize and refuses a request for it, minimize leaves the
# window iconic, close ends the program with status 0. At scale 2 the drag is as exact.
source "$(dirname "$0")/lib.sh"
use_program_and_tools "$@"
command -v wmctrl >/dev/null || skip "wmctrl is not installed (scripts/setup.sh installs it)"

start_x_server
start_window_manager
start_app

start_x=$win_x start_y=$win_y
drag $((win_x + 40)) $((win_y + 18)) 120 70
expect_moved_by "$start_x" "$start_y" 120 70

# After the drag too: Qt rewrites the window's hints as it moves the window.
read_geometry
actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
case $actions in *MAXIMIZE*) fail "the window manager offers to maximize the window: $actions" ;; esac
[[ $actions == *_NET_WM_ACTION_MINIMIZE* && $actions == *_NET_WM_ACTION_CLOSE* ]] ||
  fail "the window manager does not offer minimize and close: $actions"
before="$win_x $win_y $win_w $win_h"
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
sleep 0.5
read_geometry
[ "$win_x $win_y $win_w $win_h" = "$before" ] || fail "a maximize request made the window $win_w x $win_h at $win_x,$win_y (was $before)"
if xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED; then fail "the window is marked maximized"; fi
echo "no maximize offered, a request for one changes nothing"

expect_minimize_leaves_iconic
expect_restore_then_close

# The window manager's move starts from the pointer in device pixels, at any scale.
export QT_SCALE_FACTOR=2
start_app
unset QT_SCALE_FACTOR
start_x=$win_x start_y=$win_y
drag $((win_x + 80)) $((win_y + 36)) 120 70
expect_moved_by "$start_x" "$start_y" 120 70
