# Shared by the end-to-end tests: a private X server, the real program, and pointer gestures.
# Every wait is bounded; on exit everything started here is stopped by its process id.

set -euo pipefail

app=${1:?usage: $0 RPN_CALCULATOR X11_PIXEL}
pixel_tool=${2:?usage: $0 RPN_CALCULATOR X11_PIXEL}
work=$(mktemp -d)
pids=()

cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in Xvfb xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"; exit 77; }
done

# Starts Xvfb on a free display number, with a white root so that whatever the window does not
# cover shows white.
start_x_server() {
  Xvfb -displayfd 3 -screen 0 1280x800x24 -wr -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  x_server_pid=$! # for a test that takes the server away
  pids+=($!)
  local waited=0
  until [ -s "$work/display" ]; do
    sleep 0.05
    waited=$((waited + 1))
    [ $waited -lt 200 ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  done
  export DISPLAY=":$(head -n1 "$work/display")"
  export XDG_RUNTIME_DIR="$work"
}

start_window_manager() {
  command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 77; }
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  local waited=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    sleep 0.05
    waited=$((waited + 1))
    [ $waited -lt 200 ] || fail "openbox did not start"
  done
}

# Starts the program and waits for its window; sets app_pid and window.
start_app() {
  timeout "${app_time_limit:-60}" "$app" >"$work/app.log" 2>&1 &
  app_pid=$!
  pids+=($app_pid)
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^RPN Calculator$' | head -n1) ||
    fail "no window appeared: $(cat "$work/app.log")"
  sleep 0.3 # let the first paint land
}

# Sets win_x, win_y, win_w, win_h to the window's frame on the screen.
read_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  win_x=$X win_y=$Y win_w=$WIDTH win_h=$HEIGHT
}

pixel_at() { "$pixel_tool" "$1" "$2"; }

# Presses at (x, y), moves past the drag distance to start a drag, then travels (dx, dy) in
# steps and releases. The window should move by (dx, dy): it follows the pointer from the
# moment the drag began.
drag() {
  local x=$1 y=$2 dx=$3 dy=$4 step
  xdotool mousemove "$x" "$y"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.2
  x=$((x + 15))
  xdotool mousemove "$x" "$y"
  sleep 0.3
  for step in 1 2 3 4 5; do
    xdotool mousemove "$((x + dx * step / 5))" "$((y + dy * step / 5))"
    sleep 0.1
  done
  sleep 0.2
  xdotool mouseup 1
  sleep 0.3
}

click_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool click 1
}

# Where the title bar's parts lie, from the window's top-left corner (the body fills the window).
minimize_x() { echo $((win_x + win_w - 49)); }
close_x() { echo $((win_x + win_w - 23)); }
buttons_y() { echo $((win_y + 21)); }

expect_moved_by() {
  local from_x=$1 from_y=$2 dx=$3 dy=$4
  read_geometry
  local got_dx=$((win_x - from_x)) got_dy=$((win_y - from_y))
  local off_x=$((got_dx - dx)) off_y=$((got_dy - dy))
  if [ "${off_x#-}" -gt 2 ] || [ "${off_y#-}" -gt 2 ]; then
    fail "window moved by ($got_dx, $got_dy), expected ($dx, $dy)"
  fi
}

# Waits for the program to end by itself; fails unless it exits with status 0.
expect_exit_zero() {
  local status=0 waited=0
  while kill -0 "$app_pid" 2>/dev/null; do
    sleep 0.05
    waited=$((waited + 1))
    [ $waited -lt 200 ] || fail "the program did not end"
  done
  wait "$app_pid" || status=$?
  [ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$work/app.log")"
}
