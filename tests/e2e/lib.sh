# shellcheck shell=bash
# Shared by the end-to-end tests: a private X server, the real program, and pointer gestures.
# Every wait is bounded; on exit everything started here is stopped by its process id.
#
# Inputs, named: a test sets app to the program to start (an array: the program, or a launcher
# and its arguments), and calls use_e2e_tools with the folder of the end-to-end tools
# (x11_region_digest, calculator_layout, x11_shape_rows: build/tests/e2e) before the rest; a test
# of the Linux program passes its arguments, PROGRAM E2E_TOOLS_DIR, to use_program_and_tools.
# Optional: app_time_limit, first_paint_wait, tap_spacing, settle_interval, restore_settle (seconds);
# scale, the whole factor the window is drawn at when keys are tapped and the display is read (1).

set -Eeuo pipefail
# A command that ends the test through set -e says so, instead of ending it without a word.
trap 'echo "FAIL: \"$BASH_COMMAND\" ended with status $? (${BASH_SOURCE[0]##*/} line $LINENO)" >&2' ERR
e2e_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=scripts/lib/x11.sh
source "$e2e_root/scripts/lib/x11.sh"
# shellcheck source=scripts/lib/tests.sh
source "$e2e_root/scripts/lib/tests.sh"

work=$(mktemp -d)
app=()

# On a failure, what the program wrote shows why it ended or misbehaved.
cleanup() {
  local status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 77 ] && [ -s "$work/app.log" ]; then
    echo "the program's output:" >&2
    sed 's/^/  /' "$work/app.log" >&2
  fi
  stop_started
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in Xvfb xdotool xprop; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup.sh installs it)"
done

# use_e2e_tools DIR: takes the tools from DIR (digest_tool, shape_tool) and reads where the
# screen's parts lie in its window, from the real screen laid out offscreen: the window's size
# (layout_w, layout_h), the display panel's rectangle (display_rect), the centres of the keys'
# bodies by label (key_x, key_y) and of the title-bar buttons by name (button_x, button_y).
declare -A key_x key_y button_x button_y
use_e2e_tools() {
  digest_tool=$1/x11_region_digest
  # shellcheck disable=SC2034 # read by the test that checks the window's shape
  shape_tool=$1/x11_shape_rows
  "$1/calculator_layout" >"$work/layout" 2>"$work/layout.log" || fail "calculator_layout failed: $(cat "$work/layout.log")"
  local kind a b c d
  while read -r kind a b c d; do
    case $kind in
      window) layout_w=$a layout_h=$b ;;
      display) display_rect=("$a" "$b" "$c" "$d") ;;
      key) key_x[$a]=$b key_y[$a]=$c ;;
      button) button_x[$a]=$b button_y[$a]=$c ;;
    esac
  done <"$work/layout"
  [ "${#key_x[@]}" -eq 22 ] || fail "expected 22 keys, the layout lists ${#key_x[@]}"
  [ "${#display_rect[@]}" -eq 4 ] || fail "the layout lists no display"
  { [ -n "${button_x[Minimize]:-}" ] && [ -n "${button_x[Close]:-}" ]; } || fail "the layout lists no title-bar buttons"
}

# Starts Xvfb on a free display number, with a white root so that whatever the window does not
# cover shows white.
start_x_server() {
  start_xvfb "$work" -wr || fail "no X server"
  export XDG_RUNTIME_DIR="$work"
}

start_window_manager() {
  command -v openbox >/dev/null || skip "openbox is not installed (scripts/setup.sh installs it)"
  start_openbox "$work" || fail "no window manager"
}

use_program_and_tools() {
  local usage="usage: $0 PROGRAM E2E_TOOLS_DIR"
  app=("${1:?$usage}")
  use_e2e_tools "${2:?$usage}"
}

# Starts the program and waits for its window and its first paint; sets app_pid and window, and
# the window's frame (see read_geometry).
start_app() {
  [ ${#app[@]} -gt 0 ] || fail "no program to start: set app"
  timeout "${app_time_limit:-60}" "${app[@]}" >"$work/app.log" 2>&1 &
  app_pid=$!
  started_pids+=("$app_pid")
  wait_until 20 window_shown_or_app_ended || true
  [ -n "$window" ] || fail "no window appeared: $(cat "$work/app.log")"
  sleep "${first_paint_wait:-0.3}"
  read_geometry
}

# Sets window once the program's window is mapped; true then or once the program has ended. One
# search at a time: xdotool dies of an X error when a window it looks at goes away meanwhile, as
# Wine's own windows do while it starts.
window_shown_or_app_ended() {
  window=$(xdotool search --onlyvisible --name '^RPN Calculator$' 2>/dev/null | head -n1) || true
  [ -n "$window" ] || app_ended
}

# Sets win_x, win_y, win_w, win_h to the window's frame on the screen.
read_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # shellcheck disable=SC2034 # the size is for the tests that check it
  win_x=$X win_y=$Y win_w=$WIDTH win_h=$HEIGHT
}

expect_laid_out_size() {
  [ "$layout_w $layout_h" = "$win_w $win_h" ] ||
    fail "the window is ${win_w}x$win_h, the laid-out screen ${layout_w}x$layout_h"
}

# The colour at (x, y) on the screen, as RRGGBB.
pixel_at() { "$digest_tool" --pixel "$1" "$2"; }

# A digest of what the screen shows in the rectangle (x, y, width, height).
region_digest() { "$digest_tool" "$1" "$2" "$3" "$4"; }

# Presses at (x, y), travels (dx, dy) in eight steps, the first already past the drag distance,
# and releases. The pressed point should stay under the pointer: the window moves by (dx, dy).
drag() {
  local x=$1 y=$2 dx=$3 dy=$4 step
  xdotool mousemove "$x" "$y"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.2
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove "$((x + dx * step / 8))" "$((y + dy * step / 8))"
    sleep "${drag_step_interval:-0.1}"
  done
  sleep 0.3
  xdotool mouseup 1
  sleep 0.3
}

click_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool click 1
}

# The centres of the title-bar buttons on the screen (the window is as wide as the laid-out one).
minimize_x() { echo $((win_x + button_x[Minimize])); }
close_x() { echo $((win_x + button_x[Close])); }
buttons_y() { echo $((win_y + button_y[Close])); }

# Fails unless the window has moved by (dx, dy), within a pixel, from (from_x, from_y).
expect_moved_by() {
  local from_x=$1 from_y=$2 dx=$3 dy=$4
  read_geometry
  local got_dx=$((win_x - from_x)) got_dy=$((win_y - from_y))
  local off_x=$((got_dx - dx)) off_y=$((got_dy - dy))
  if [ "${off_x#-}" -gt 1 ] || [ "${off_y#-}" -gt 1 ]; then
    fail "a drag by ($dx, $dy) moved the window by ($got_dx, $got_dy)"
  fi
  echo "a drag by ($dx, $dy) moved the window by ($got_dx, $got_dy)"
}

app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }

# Waits for the program to end by itself; fails unless it exits with status 0.
expect_exit_zero() {
  local status=0
  wait_until 10 app_ended || fail "the program did not end"
  wait "$app_pid" || status=$?
  [ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$work/app.log")"
}

# Clicks Close and expects the program to end with status 0.
expect_close_exits_zero() {
  read_geometry
  click_at "$(close_x)" "$(buttons_y)"
  expect_exit_zero
  echo "close ended the program with status 0"
}

# Clicks each key in turn, by its label. A key clicked twice in a row gets a double click.
# tap_spacing and settle_interval (seconds) may be set longer for a slower program.
tap() {
  local label
  for label in "$@"; do
    [ -n "${key_x[$label]:-}" ] || fail "no key labelled $label"
    xdotool mousemove $((win_x + key_x[$label] * ${scale:-1})) $((win_y + key_y[$label] * ${scale:-1})) click 1
    sleep "${tap_spacing:-0.08}"
  done
}

# The digest of the display region once it has stopped changing.
display_digest() {
  local previous="" current tries=0
  while true; do
    sleep "${settle_interval:-0.15}"
    current=$(region_digest $((win_x + display_rect[0] * ${scale:-1})) $((win_y + display_rect[1] * ${scale:-1})) \
      $((display_rect[2] * ${scale:-1})) $((display_rect[3] * ${scale:-1}))) || fail "cannot read the screen"
    [ "$current" = "$previous" ] && break
    previous=$current
    tries=$((tries + 1))
    [ $tries -lt 40 ] || fail "the display did not settle"
  done
  echo "$current"
}

# Taps a sequence (labels separated by spaces) and prints the display's digest afterwards.
shows_after() {
  # shellcheck disable=SC2086 # the labels are words
  tap $1
  display_digest
}

expect_same() { [ "$2" = "$3" ] || fail "$1: the display differs"; echo "same display: $1"; }
expect_differ() { [ "$2" != "$3" ] || fail "$1: the display is the same"; echo "different display: $1"; }

# expect_keys_add_up WHERE: clicked there, 1 2 ENTER 3 + shows what 1 5 shows; CLEAR ends it.
expect_keys_add_up() {
  local fifteen
  fifteen=$(shows_after "1 2 ENTER 3 +")
  [ "$fifteen" = "$(shows_after "CLEAR 1 5")" ] || fail "$1, 1 2 ENTER 3 + and 1 5 show different displays"
  shows_after CLEAR >/dev/null
}

# Clicks Minimize and waits until the window manager marks the window iconic.
expect_minimize_leaves_iconic() {
  click_at "$(minimize_x)" "$(buttons_y)"
  wait_until 5 window_is_iconic || fail "minimize did not leave the window iconic"
  echo "minimize left the window iconic"
}

window_is_iconic() { xprop -id "$window" WM_STATE 2>/dev/null | grep -q "Iconic"; }

# Brings the window back, clicks Close and expects the program to end with status 0.
# restore_settle (seconds) may be set longer for a slower program.
expect_restore_then_close() {
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowmap --sync "$window"
  sleep "${restore_settle:-0.3}"
  expect_close_exits_zero
}
