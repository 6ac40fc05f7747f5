#!/usr/bin/env bash
# With no window manager and no compositor: the window is cut to the body's rounded outline, and
# a drag on the title bar still moves it (the program follows the pointer itself).
source "$(dirname "$0")/lib.sh"
use_program_and_tools "$@"

start_x_server
start_app

corner=$(pixel_at "$win_x" "$win_y")
[ "$corner" = FFFFFF ] || fail "the window's corner shows $corner, not the white screen beneath"
body=$(pixel_at $((win_x + 40)) $((win_y + win_h / 2)))
[ "$body" != FFFFFF ] || fail "the body is not painted"
echo "corners are cut away (corner $corner, body $body)"

start_x=$win_x start_y=$win_y
drag $((win_x + 40)) $((win_y + 18)) -150 90
expect_moved_by "$start_x" "$start_y" -150 90

expect_close_exits_zero
