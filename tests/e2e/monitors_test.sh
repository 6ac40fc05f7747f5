#!/usr/bin/env bash
# Two monitors of different scale on X11 (RandR monitors of one Xvfb screen, scaled by Qt's
# QT_SCREEN_SCALE_FACTORS), no window manager: the window dragged from the monitor at scale 1 onto
# the one at scale 2 and back. On each it lies wholly on the monitor at that scale's size, and
# clicked keys reach its display; back at scale 1 its body shows exactly what it showed before the
# trip. (On X11 glyphs are drawn with the X server's font settings, so the body is not compared
# with the reference renderings, which are drawn offscreen.)
source "$(dirname "$0")/lib.sh"
use_program_and_tools "$@"
command -v xrandr >/dev/null || skip "xrandr is not installed (scripts/setup.sh installs it)"

start_xvfb "$work" -wr -screen 0 1920x1300x24 || fail "no X server"
export XDG_RUNTIME_DIR="$work"
# Xvfb keeps its own monitor over the whole screen as a third; it cannot be deleted, and takes
# Qt's default factor, 1.
xrandr --setmonitor left 960/254x1300/344+0+0 none
xrandr --setmonitor right 960/254x1300/344+960+0 none
app=(env QT_SCREEN_SCALE_FACTORS="1;2" "${app[@]}")
start_app

# The digest of the window's body, inset from its rounded corners, at scale factor $scale.
body_digest() {
  region_digest $((win_x + 8 * scale)) $((win_y + 8 * scale)) $(((layout_w - 16) * scale)) $(((layout_h - 16) * scale))
}

# expect_working_on NAME LEFT SCALE: the window lies wholly on the monitor starting at x = LEFT,
# at SCALE, and 1 2 ENTER 3 + shows what 1 5 shows there.
expect_working_on() {
  scale=$3
  read_geometry
  [ "${win_w}x$win_h" = "$((layout_w * scale))x$((layout_h * scale))" ] ||
    fail "on the $1 monitor the window is ${win_w}x$win_h, not the calculator at scale $scale"
  { [ "$win_x" -ge "$2" ] && [ $((win_x + win_w)) -le $(($2 + 960)) ] && [ "$win_y" -ge 0 ] &&
    [ $((win_y + win_h)) -le 1300 ]; } || fail "the window at ($win_x, $win_y) is not wholly on the $1 monitor"
  expect_keys_add_up "on the $1 monitor"
  echo "on the $1 monitor the window is ${win_w}x$win_h at ($win_x, $win_y), at scale $scale, and its keys work"
}

expect_working_on left 0 1
before=$(body_digest)
# Right and up, so that the window, twice as large there, lies wholly on the right monitor.
drag $((win_x + 40)) $((win_y + 18)) 740 -320
sleep 0.5
expect_working_on right 960 2
drag $((win_x + 80)) $((win_y + 36)) -740 320
sleep 0.5
expect_working_on left 0 1
[ "$(body_digest)" = "$before" ] || fail "back at scale 1 the window's body differs from before the trip"
echo "back at scale 1 the window's body shows exactly what it showed before"

read_geometry
click_at $((win_x + button_x[Close])) $((win_y + button_y[Close]))
expect_exit_zero
[ ! -s "$work/app.log" ] || fail "the program wrote: $(cat "$work/app.log")"
echo "close ended the program with status 0; it wrote nothing"
