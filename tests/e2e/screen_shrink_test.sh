#!/usr/bin/env bash
# The screen shrinks under the window (RandR, no window manager): a window whose title bar left
# the screen comes back so that the whole title bar is on it; on a screen shorter than the
# calculator it also becomes as tall as the screen. The screen is a nested X server (Xephyr),
# which, unlike Xvfb, can change its size.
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

# Waits until the window's whole title bar (its top 30 px, full width) lies on a screen
# WIDTH x HEIGHT; fails after 5 s.
expect_title_bar_on() {
  local width=$1 height=$2 waited=0
  while true; do
    read_geometry
    if [ "$win_x" -ge 0 ] && [ "$win_y" -ge 0 ] && [ $((win_x + win_w)) -le "$width" ] &&
      [ $((win_y + 30)) -le "$height" ]; then
      break
    fi
    sleep 0.1
    waited=$((waited + 1))
    [ $waited -lt 50 ] || fail "after the screen became ${width}x$height the window is ${win_w}x$win_h at ($win_x, $win_y)"
  done
  echo "on ${width}x$height: the window is ${win_w}x$win_h at ($win_x, $win_y)"
}

xrandr -s 800x600 2>/dev/null
expect_title_bar_on 800 600
[ "$win_w x $win_h" = "$layout_w x $layout_h" ] || fail "the window changed size on a screen it fits"

xrandr -s 640x480 2>/dev/null
expect_title_bar_on 640 480
[ "$win_h" -eq 480 ] || fail "on a screen 480 tall the window is $win_h tall"

# Still a working window: its close button ends the program.
close_x=$((win_x + win_w - (layout_w - button_x[Close]) * win_h / layout_h))
click_at "$close_x" $((win_y + button_y[Close] * win_h / layout_h))
expect_exit_zero
echo "close ended the program with status 0"
