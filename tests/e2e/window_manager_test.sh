#!/usr/bin/env bash
# Under a window manager (openbox): dragging the title bar moves the window, minimize leaves it
# iconic, close ends the program with status 0.
source "$(dirname "$0")/lib.sh"

start_x_server
start_window_manager
start_app
read_geometry

start_x=$win_x start_y=$win_y
drag $((win_x + 40)) $((win_y + 18)) 120 70
expect_moved_by "$start_x" "$start_y" 120 70
echo "drag moved the window by (120, 70)"

click_at "$(minimize_x)" "$(buttons_y)"
for _ in $(seq 100); do
  xprop -id "$window" WM_STATE | grep -q "Iconic" && break
  sleep 0.05
done
xprop -id "$window" WM_STATE | grep -q "Iconic" || fail "minimize did not leave the window iconic"
echo "minimize left the window iconic"

xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowmap --sync "$window"
sleep 0.3
read_geometry
click_at "$(close_x)" "$(buttons_y)"
expect_exit_zero
echo "close ended the program with status 0"
