#!/usr/bin/env bash
# Under a window manager (openbox): dragging the title bar moves the window, minimize leaves it
# iconic, close ends the program with status 0.
source "$(dirname "$0")/lib.sh"
use_program_and_tools "$@"

start_x_server
start_window_manager
start_app

start_x=$win_x start_y=$win_y
drag $((win_x + 40)) $((win_y + 18)) 120 70
expect_moved_by "$start_x" "$start_y" 120 70
echo "drag moved the window by (120, 70)"

expect_minimize_leaves_iconic
expect_restore_then_close
