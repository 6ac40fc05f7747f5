#!/usr/bin/env bash
# A screen shorter than the calculator, or scaled up until it is: with no window manager the
# window opens as tall as the screen and wholly on it, drawn smaller, and its keys take taps, the
# bottom-right one (ENTER) included. On a screen tall enough it opens at its natural size.
# Arguments: PROGRAM E2E_TOOLS_DIR SCREEN (WIDTHxHEIGHT, device pixels) SCALE (Qt's scale factor).
source "$(dirname "$0")/lib.sh"
use_program_and_tools "$1" "$2"
screen=${3:?screen size WIDTHxHEIGHT}
qt_scale=${4:-1}
screen_w=${screen%x*} screen_h=${screen#*x}
export QT_SCALE_FACTOR=$qt_scale

# The screen laid out offscreen at the same available (logical) size, in device pixels.
logical_w=$(awk -v n="$screen_w" -v s="$qt_scale" 'BEGIN { printf "%d", n / s }')
logical_h=$(awk -v n="$screen_h" -v s="$qt_scale" 'BEGIN { printf "%d", n / s }')
device() { awk -v n="$1" -v s="$qt_scale" 'BEGIN { printf "%d", n * s + 0.5 }'; }
QT_SCALE_FACTOR=1 "$2/calculator_layout" "$logical_w" "$logical_h" >"$work/fit-layout" 2>"$work/layout.log" ||
  fail "calculator_layout failed: $(cat "$work/layout.log")"
while read -r kind a b c d; do
  case $kind in
    window) layout_w=$a layout_h=$b ;;
    zoom) zoom=$a ;;
    display) display_rect=("$(device "$a")" "$(device "$b")" "$(device "$c")" "$(device "$d")") ;;
    key) key_x[$a]=$(device "$b") key_y[$a]=$(device "$c") ;;
  esac
done <"$work/fit-layout"
echo "laid out at ${logical_w}x$logical_h: window ${layout_w}x$layout_h, zoom $zoom"

start_xvfb "$work" -wr -screen 0 "${screen}x24" || fail "no X server"
export XDG_RUNTIME_DIR="$work"
start_app
echo "on ${screen} at scale $qt_scale: the window is ${win_w}x$win_h at ($win_x, $win_y)"
expected_w=$(device "$layout_w") expected_h=$(device "$layout_h")
[ "${expected_w}x$expected_h" = "${win_w}x$win_h" ] ||
  fail "the window is ${win_w}x$win_h, the laid-out one ${expected_w}x$expected_h"
if [ "$zoom" != 1.0000 ]; then
  { [ "$win_h" -le "$screen_h" ] && [ "$win_h" -ge $((screen_h - 1)) ]; } ||
    fail "the window, drawn smaller, is $win_h tall on a screen $screen_h tall"
fi
{ [ "$win_x" -ge 0 ] && [ "$win_y" -ge 0 ] && [ $((win_x + win_w)) -le "$screen_w" ] &&
  [ $((win_y + win_h)) -le "$screen_h" ]; } || fail "the window is not wholly on the screen"

enter_x=$((win_x + key_x[ENTER])) enter_y=$((win_y + key_y[ENTER]))
{ [ "$enter_x" -lt "$screen_w" ] && [ "$enter_y" -lt "$screen_h" ]; } ||
  fail "ENTER lies at ($enter_x, $enter_y), off the screen"
echo "ENTER lies at ($enter_x, $enter_y)"

fifteen=$(shows_after "CLEAR 1 2 ENTER 3 +")
expect_same "1 2 ENTER 3 + and 1 5 both show 15" "$fifteen" "$(shows_after "CLEAR 1 5")"
expect_differ "15 and the cleared 0" "$fifteen" "$(shows_after "CLEAR")"
