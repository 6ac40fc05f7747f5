# shellcheck shell=bash
# shellcheck disable=SC2154 # work, the layout and the tools come from lib.sh, win_x and the rest
# from wayland_client.sh, desktop_x and desktop_y from the sourcing test
# Shared by the tests under a desktop's compositor nested in a private X server (mutter_test.sh,
# kwin_test.sh): starting it with its own session bus, and the checks every desktop's users rely
# on. Sourced after lib.sh and use_program_and_tools, with sanitized set to 1 for a build under the
# sanitizers.

command -v dbus-run-session >/dev/null || skip "dbus-run-session is not installed (scripts/setup.sh installs dbus)"
# shellcheck source=tests/e2e/wayland_client.sh
source "$(dirname "${BASH_SOURCE[0]}")/wayland_client.sh"

# start_compositor NAME COMMAND...: starts the compositor under a session bus of its own (a
# desktop's compositor asks the bus for its settings and services), its output going to
# NAME.log, and waits until it listens on rpn-wayland and shows its desktop: until
# ${compositor_shown:-desktop_shown} succeeds. Both the bus's launcher and the compositor are
# stopped at the end, by their ids.
start_compositor() {
  local name=$1
  shift
  rm -f "$work/$name.pid"
  # Its settings and state in the test's folder: neither the user's desktop settings nor an
  # earlier run's change what it does, and it leaves nothing behind.
  mkdir -p "$work/home/config" "$work/home/data" "$work/home/cache"
  # shellcheck disable=SC2016 # expanded by the inner shell
  XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" XDG_CACHE_HOME="$work/home/cache" \
    dbus-run-session -- bash -c 'echo $$ >"$1"; shift; exec "$@"' _ "$work/$name.pid" "$@" >"$work/$name.log" 2>&1 &
  compositor_pids=("$!")
  started_pids+=("$!")
  wait_until 10 test -s "$work/$name.pid" || fail "$name did not start: $(cat "$work/$name.log")"
  compositor_pids+=("$(cat "$work/$name.pid")")
  started_pids+=("${compositor_pids[1]}")
  wait_until 20 test -S "$XDG_RUNTIME_DIR/rpn-wayland" || fail "$name did not listen: $(cat "$work/$name.log")"
  wait_until 20 "${compositor_shown:-desktop_shown}" || fail "$name showed no desktop: $(cat "$work/$name.log")"
}

# Stops the compositor and its bus, for the next to start.
stop_compositor() {
  local pid
  for pid in "${compositor_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${compositor_pids[@]}"; do wait_until 10 eval "! kill -0 $pid 2>/dev/null" || fail "the compositor did not end"; done
  rm -f "$XDG_RUNTIME_DIR/rpn-wayland" "$XDG_RUNTIME_DIR/rpn-wayland.lock"
}

# True once the compositor shows its desktop at (desktop_x, desktop_y): its window is black until
# its first frame.
desktop_shown() { [ "$(pixel_at "$desktop_x" "$desktop_y")" != 000000 ]; }

# The centres of the title-bar buttons on the screen, at the scale the window is drawn at.
scaled_button_x() { echo $((win_x + button_x[$1] * scale)); }
scaled_buttons_y() { echo $((win_y + button_y[Close] * scale)); }

# expect_exact_drag DX DY: a drag from the title bar's empty left part moves the window by exactly
# (DX, DY), within a pixel.
expect_exact_drag() {
  local start_x=$win_x start_y=$win_y off_x off_y
  drag $((win_x + 40 * scale)) $((win_y + 18 * scale)) "$1" "$2"
  locate_window
  off_x=$((win_x - start_x - $1)) off_y=$((win_y - start_y - $2))
  if [ "${off_x#-}" -gt 1 ] || [ "${off_y#-}" -gt 1 ]; then
    fail "at scale $scale a drag by ($1, $2) moved the window by ($((win_x - start_x)), $((win_y - start_y)))"
  fi
  echo "at scale $scale a drag by ($1, $2) moved the window by ($((win_x - start_x)), $((win_y - start_y)))"
}

# expect_kept_size WHAT [unseen]: after WHAT (a maximize request, already made), the window is
# where it was and its body exactly as rendered: neither maximized nor stretched. With unseen, the
# body lies partly off the output and only its place is checked.
expect_kept_size() {
  local was_x=$win_x was_y=$win_y
  sleep 1 # the compositor's answer, had it one
  locate_window
  [ "$win_x $win_y" = "$was_x $was_y" ] ||
    fail "$1 moved the window from ($was_x, $was_y) to ($win_x, $win_y)"
  [ -n "${2:-}" ] || expect_body_as_rendered
  echo "$1 left the window at its size and place"
}

# expect_see_through_corner_then_close: the window's top-left corner shows the desktop beneath as
# it shows once the window is gone; Close ends the program with status 0.
expect_see_through_corner_then_close() {
  local corner
  pointer_off_window
  corner=$(pixel_at "$win_x" "$win_y")
  click_at "$(scaled_button_x Close)" "$(scaled_buttons_y)"
  expect_exit_zero
  echo "close ended the program with status 0"
  pointer_off_window
  wait_until 5 panel_gone || fail "the window stayed after the program ended"
  [ "$(pixel_at "$win_x" "$win_y")" = "$corner" ] ||
    fail "the window's corner showed $corner, the desktop there is $(pixel_at "$win_x" "$win_y")"
  echo "the window's corners are see-through"
}

# start_and_expect_rendered: the program started under the compositor, its window found once its
# first paint has landed, and its body the reference rendering.
start_and_expect_rendered() {
  # shellcheck disable=SC2119 # started in the environment as it is
  start_wayland_app
  locate_window
  sleep 0.5 # the first paint lands
  locate_window
  expect_body_as_rendered
}

# expect_minimize_hides_on_a_new_start: the program started again; Minimize takes its window off
# the desktop, the program still running.
expect_minimize_hides_on_a_new_start() {
  # shellcheck disable=SC2119 # started in the environment as it is
  start_wayland_app
  locate_window
  click_at "$(scaled_button_x Minimize)" "$(scaled_buttons_y)"
  wait_until 5 panel_gone || fail "minimize left the window on the desktop"
  app_ended && fail "the program ended on minimize: $(cat "$work/app.log")"
  echo "minimize hid the window"
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
}

# expect_program_wrote_nothing: nothing on the program's standard output or error, over every start.
expect_program_wrote_nothing() {
  [ ! -s "$work/app.log" ] || fail "the program wrote: $(cat "$work/app.log")"
  echo "the program wrote nothing"
}
