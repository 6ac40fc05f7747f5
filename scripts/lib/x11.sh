# shellcheck shell=bash
# Sourced by the scripts and tests that need a private X server: Xvfb, optionally with the
# openbox window manager. Every process started here is recorded in started_pids, and
# stop_started stops them, newest first, by process id.
# shellcheck source=scripts/lib/wait.sh
source "$(dirname "${BASH_SOURCE[0]}")/wait.sh"

started_pids=()

stop_started() {
  local i
  for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do kill "${started_pids[$i]}" 2>/dev/null || true; done
  started_pids=()
}

# start_xvfb LOG_DIR [XVFB_OPTION...]: starts Xvfb with a 1280x800 screen on a free display,
# exports DISPLAY and sets x_server_pid; its log goes to LOG_DIR/xvfb.log. Returns 1 when it does
# not start within 10 s. -noreset: by default the server resets when its last client leaves, and
# drops a client that connects meanwhile (a program starting while xdotool polls for its window).
start_xvfb() {
  local dir=$1
  shift
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset "$@" 3>"$dir/display" 2>"$dir/xvfb.log" &
  x_server_pid=$!
  started_pids+=("$x_server_pid")
  wait_until 10 test -s "$dir/display" || { echo "Xvfb did not start: $(cat "$dir/xvfb.log")" >&2; return 1; }
  DISPLAY=":$(head -n1 "$dir/display")"
  export DISPLAY
}

# start_openbox LOG_DIR [LAUNCHER...]: starts openbox (through LAUNCHER, e.g. env -i ...,
# when given) and waits until it manages the screen; its log goes to LOG_DIR/openbox.log.
start_openbox() {
  local dir=$1
  shift
  "$@" openbox --sm-disable >"$dir/openbox.log" 2>&1 &
  started_pids+=("$!")
  wait_until 10 openbox_runs "$@" || { echo "openbox did not start: $(cat "$dir/openbox.log")" >&2; return 1; }
}

openbox_runs() { "$@" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
