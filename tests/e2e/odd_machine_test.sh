#!/usr/bin/env bash
# Machines the program must cope with, one CASE per run:
#   no_font       fontconfig finds no font: the window opens at its natural size, wholly on the
#                 screen; its keys and Close work; standard error holds one line saying so.
#   colour_depth_8  an X server whose visuals are 8 bits deep, where Qt cannot paint: no window,
#                 status 1 and one line on standard error.
#   memory_limit  an address-space limit of 110 MiB, at which a plain Qt window with a line of text
#                 still runs: the window opens, its keys and Close work, nothing on standard error.
# Arguments: PROGRAM E2E_TOOLS_DIR CASE
source "$(dirname "$0")/lib.sh"
use_program_and_tools "$1" "$2"
case_name=${3:?case: no_font, colour_depth_8 or memory_limit}

# Fails unless the program's output is exactly the line $1 (empty: no output at all).
expect_output() {
  local output
  output=$(cat "$work/app.log")
  [ "$output" = "$1" ] || fail "the program wrote \"$output\", expected \"$1\""
  echo "the program wrote ${1:+\"$1\"}${1:-nothing}"
}

# The window at its natural size, wholly on the screen; its keys add up and Close ends it.
expect_working_window() {
  expect_laid_out_size
  local screen_w screen_h
  read -r screen_w screen_h < <(xdotool getdisplaygeometry)
  { [ "$win_x" -ge 0 ] && [ "$win_y" -ge 0 ] && [ $((win_x + win_w)) -le "$screen_w" ] &&
    [ $((win_y + win_h)) -le "$screen_h" ]; } ||
    fail "the window, ${win_w}x$win_h at ($win_x, $win_y), is not wholly on the ${screen_w}x$screen_h screen"
  echo "the window is ${win_w}x$win_h at ($win_x, $win_y)"
  expect_keys_add_up "with $case_name"
  expect_differ "15 and the cleared 0" "$(shows_after "1 5")" "$(shows_after CLEAR)"
  expect_close_exits_zero
}

case $case_name in
  no_font)
    mkdir "$work/no-fonts"
    cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$work/no-fonts</dir><cachedir>$work/font-cache</cachedir></fontconfig>
CONF
    export FONTCONFIG_FILE=$work/fonts.conf
    start_x_server
    start_app
    expect_working_window
    expect_output "rpn-calculator: no font found; text shows as boxes"
    ;;
  colour_depth_8)
    start_xvfb "$work" -wr -screen 0 800x600x8 || fail "no X server"
    export XDG_RUNTIME_DIR="$work"
    timeout 30 "${app[@]}" >"$work/app.log" 2>&1 && status=0 || status=$?
    [ "$status" -eq 1 ] || fail "the program ended with status $status, expected 1"
    expect_output "rpn-calculator: cannot draw on this display (its colour depth is too low)"
    ;;
  memory_limit)
    # shellcheck disable=SC2016 # expanded by the shell that starts the program
    app=(bash -c 'ulimit -v $((110 * 1024)) && exec "$0"' "${app[0]}")
    start_x_server
    start_app
    expect_working_window
    expect_output ""
    ;;
  *) fail "unknown case $case_name" ;;
esac
