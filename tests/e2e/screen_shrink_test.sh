#!/usr/bin/env bash
# The screen shrinks under the window (RandR): the window comes wholly back onto the screen, moved
# the least; on a screen shorter than the calculator it also becomes as tall as the screen. So it
# does without a window manager, under one (openbox) while the window is minimized, and when a
# panel takes part of the screen. The screen is a nested X server (Xephyr), which, unlike Xvfb, can
# change its size.
source "$(dirname "$0")/lib.sh"
use_program_and_tools "$@"

command -v Xephyr >/dev/null || skip "Xephyr is not installed (scripts/setup.sh installs it)"
command -v xrandr >/dev/null || skip "xrandr is not installed (scripts/setup.sh installs it)"

start_xvfb "$work" -wr -screen 0 2000x1200x24 || fail "no X server"
export XDG_RUNTIME_DIR="$work"
Xephyr -displayfd 3 -screen 1920x1080 -resizeable -nolisten tcp -noreset 3>"$work/nested" 2>"$work/xephyr.log" &
started_pids+=("$!")
wait_until 10 test -s "$work/nested" || fail "Xephyr did not start: $(cat "$work/xephyr.log")"
DISPLAY=":$(head -n1 "$work/nested")"
export DISPLAY
wait_until 10 xdpyinfo >/dev/null 2>&1 || fail "Xephyr takes no clients: $(cat "$work/xephyr.log")"

start_app
read_geometry
echo "opened at ($win_x, $win_y), ${win_w}x$win_h"
xdotool windowmove "$window" 1540 511
sleep 0.3
read_geometry
[ "$win_x $win_y" = "1540 511" ] || fail "the window could not be moved to (1540, 511): at ($win_x, $win_y)"

moved_to() { read_geometry && [ "$win_x $win_y" = "$1 $2" ]; }
panel_shown() { panel=$(xdotool search --onlyvisible --name '^xmessage$' 2>/dev/null | head -n1) && [ -n "$panel" ]; }

# expect_wholly_on WIDTH HEIGHT [X Y]: waits until the whole window lies on the area from (0, 0) to
# (WIDTH, HEIGHT), at (X, Y) when given; fails after 5 s.
expect_wholly_on() {
  local width=$1 height=$2 at=${3:-}${4:+ $4} waited=0
  while true; do
    read_geometry
    if [ "$win_x" -ge 0 ] && [ "$win_y" -ge 0 ] && [ $((win_x + win_w)) -le "$width" ] &&
      [ $((win_y + win_h)) -le "$height" ] && { [ -z "$at" ] || [ "$win_x $win_y" = "$at" ]; }; then
      break
    fi
    sleep 0.1
    waited=$((waited + 1))
    [ $waited -lt 50 ] ||
      fail "on ${width}x$height the window is ${win_w}x$win_h at ($win_x, $win_y)${at:+, not at ($at)}"
  done
  echo "on ${width}x$height: the window is ${win_w}x$win_h at ($win_x, $win_y), wholly on the area"
}

# From (1540, 511), the least move onto 800x600 is up and left to (420, 31).
xrandr -s 800x600 2>/dev/null
expect_wholly_on 800 600 420 31
[ "$win_w x $win_h" = "$layout_w x $layout_h" ] || fail "the window changed size on a screen it fits"

xrandr -s 640x480 2>/dev/null
expect_wholly_on 640 480
[ "$win_h" -eq 480 ] || fail "on a screen 480 tall the window is $win_h tall"
[ "$win_x" -eq $((640 - win_w)) ] || fail "from x = 420 the window moved to x = $win_x, not the least"

# Still a working window: its close button ends the program.
close_button() { echo $((win_x + win_w - (layout_w - button_x[Close]) * win_h / layout_h)) $((win_y + button_y[Close] * win_h / layout_h)); }
minimize_button() { echo $((win_x + win_w - (layout_w - button_x[Minimize]) * win_h / layout_h)) $((win_y + button_y[Minimize] * win_h / layout_h)); }
# shellcheck disable=SC2046 # the button's two coordinates
click_at $(close_button)
expect_exit_zero
echo "close ended the program with status 0"

# Under a window manager: minimized while the screen shrinks, the window is wholly on the screen
# once restored; then a panel along the bottom takes 40 px, and the window moves off it.
xrandr -s 1920x1080 2>/dev/null
start_window_manager
start_app
xdotool windowmove "$window" 1540 511
wait_until 5 moved_to 1540 511 || fail "the window could not be moved to (1540, 511) under openbox"
# shellcheck disable=SC2046 # the button's two coordinates
click_at $(minimize_button)
wait_until 5 window_is_iconic || fail "minimize did not leave the window iconic"
xrandr -s 800x600 2>/dev/null
sleep 1
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowmap --sync "$window"
expect_wholly_on 800 600
echo "minimized while the screen shrank, the window came back wholly on it"

xmessage -geometry 800x40+0+560 panel >/dev/null 2>&1 &
started_pids+=("$!")
wait_until 5 panel_shown || fail "no panel window"
xprop -id "$panel" -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL "0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 799"
expect_wholly_on 800 560
echo "a panel took the screen's bottom 40 px: the window lies wholly above it"
