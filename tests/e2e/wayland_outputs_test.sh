#!/usr/bin/env bash
# Two outputs of different scale under weston (its X11 backend, one X window per output, in a
# private X server): a 1000x1300 output at scale 1 and a 600x700 one at scale 2 to its right, as a
# laptop's screen at 200 % beside an external one. The program opens on the first; dragged onto
# the second and back, on each it lies wholly on the output, its body shows exactly the reference
# rendering at that output's scale, and clicked keys reach its display. Each crossing takes two
# drags, as it would by hand: weston follows a drag only while the X pointer stays in the window of
# the output it started on. Arguments: PROGRAM E2E_TOOLS_DIR [SANITIZED], where SANITIZED is 1 for
# a build under the sanitizers.
source "$(dirname "$0")/lib.sh"
use_program_and_tools "$@"
sanitized=${3:-0}
# shellcheck source=tests/e2e/weston.sh
source "$(dirname "$0")/weston.sh"

# Each output by its rectangle in weston's layout (logical pixels): the second starts where the
# first ends. Weston's window for an output shows it at its scale; the windows are placed side by
# side on the X screen, so that X = left + (x - left) * scale there.
first=(0 0 1000 1300) second=(1000 0 600 700)
start_xvfb "$work" -wr -screen 0 2200x1400x24 || fail "no X server"
export XDG_RUNTIME_DIR="$work"
read_panel_colour

cat >"$work/weston.ini" <<EOF
[output]
name=screen0
mode=${first[2]}x${first[3]}
scale=1

[output]
name=screen1
mode=${second[2]}x${second[3]}
scale=2
EOF
# Both of weston's windows open at the X screen's top-left; the pointer waits right of both.
outside_x=2150 outside_y=100 desktop_x=10 desktop_y=1290
start_weston --config="$work/weston.ini" --output-count=2
second_window=$(xwininfo -root -tree | awk '/"Weston Compositor - screen1"/ { print $1 }')
[ -n "$second_window" ] || fail "weston opened no window for its second output: $(cat "$work/weston.log")"
xdotool windowmove "$second_window" "${second[0]}" 0
# From here the pointer waits below the first output's window, left of the second's.
outside_x=500 outside_y=1350 desktop_x=2150 desktop_y=1390
wait_until 10 desktop_shown || fail "weston's second output does not show right of its first"

# on_output NAME: the window is drawn at the output's scale and looked for in weston's window for it.
on_output() {
  case $1 in
    first) scale=1 search=(0 0 "${first[2]}" "${first[3]}") ;;
    second) scale=2 search=("${second[0]}" 0 $((second[2] * 2)) $((second[3] * 2))) ;;
  esac
}

# expect_shown_on NAME: the window lies wholly on that output and shows exactly the reference
# rendering at its scale.
expect_shown_on() {
  on_output "$1"
  locate_window
  { [ "$win_x" -ge "${search[0]}" ] && [ "$win_y" -ge "${search[1]}" ] &&
    [ $((win_x + layout_w * scale)) -le $((search[0] + search[2])) ] &&
    [ $((win_y + layout_h * scale)) -le $((search[1] + search[3])) ]; } ||
    fail "at ($win_x, $win_y) the window is not wholly on the $1 output"
  expect_body_as_rendered
  echo "on the $1 output the window lies wholly on it at ($win_x, $win_y), at scale $scale"
}

# expect_keys_work NAME: there, clicked keys add up on the display.
expect_keys_work() {
  expect_keys_add_up "on the $1 output"
  echo "on the $1 output clicked keys reach the display"
}

# drag_title_by DX DY: drags the window by its title bar, grabbed GRAB layout pixels from its left
# (40 by default), by (DX, DY) X pixels.
drag_title_by() {
  drag $((win_x + ${grab:-40} * scale)) $((win_y + button_y[Close] * scale)) "$1" "$2"
}

# Where the window's top-left lies in weston's layout (x, y), from where it shows on the X screen
# on the output it is drawn for, and back: while it spans both outputs it is found by where it was
# dragged to.
from_screen() { x=$((search[0] + (win_x - search[0]) / scale)) y=$((win_y / scale)); }
to_screen() { win_x=$((search[0] + (x - search[0]) * scale)) win_y=$((y * scale)); }

enter_weston_output 500 650
# shellcheck disable=SC2119 # started in the environment as it is
start_wayland_app
on_output first
locate_window
sleep 0.5 # the first paint lands
# Its keys are clicked on the first output only once it is back there: weston 10 was seen to send
# no wl_surface.leave for the first output after the window had been clicked there, and the
# program, told it is still on both, goes on drawing at the scale of the output it entered first.
expect_shown_on first

# Onto the second output: first so that the window's right part lies on it, near its top; then,
# grabbed there, 100 px past its left edge, wholly onto it.
drag_title_by $((first[2] - 100 - win_x)) $((40 - win_y))
x=$((first[2] - 100)) y=40
enter_weston_output 2100 1300 16
on_output second
to_screen
grab=150 drag_title_by 400 0
# At an output's own scale 2 Qt places the display's digits a fraction of a device pixel off where
# its own scaling, which drew the reference renderings, puts them (the digits' edges differ,
# nothing else): there the display is left to the keys' check below.
but_display=1 expect_shown_on second
expect_keys_work second

# And back: left until the window's left part lies on the first output, then, grabbed there,
# wholly onto it.
from_screen
grab=150 drag_title_by -360 0
x=$((x - 180))
enter_weston_output 500 650
on_output first
to_screen
drag_title_by -500 0
expect_shown_on first
expect_keys_work first

click_at $((win_x + button_x[Close])) $((win_y + button_y[Close]))
expect_exit_zero
[ ! -s "$work/app.log" ] || fail "the program wrote: $(cat "$work/app.log")"
echo "close ended the program with status 0; it wrote nothing"
