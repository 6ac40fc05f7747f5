# shellcheck shell=bash
# shellcheck disable=SC2154 # work, app, the layout and the tools come from lib.sh; outside_x, outside_y,
# desktop_x and desktop_y from the sourcing test
# Shared by the tests of the program as a native Wayland client under weston's X11 backend, in a
# private X server: weston started with the X pointer where weston follows it. The program and its
# window are wayland_client.sh's. Sourced after lib.sh and use_program_and_tools, with sanitized set
# to 1 for a build under the sanitizers.

command -v weston >/dev/null || skip "weston is not installed (scripts/setup.sh installs it)"
# shellcheck source=tests/e2e/wayland_client.sh
source "$(dirname "${BASH_SOURCE[0]}")/wayland_client.sh"

# start_weston WESTON_OPTION...: starts weston on its X11 backend, with its socket in
# XDG_RUNTIME_DIR, and waits until it shows its desktop at (desktop_x, desktop_y) on the X screen.
# The X pointer waits at (outside_x, outside_y), off weston's windows, meanwhile: see
# enter_weston_output.
start_weston() {
  xdotool mousemove "$outside_x" "$outside_y"
  weston --backend=x11-backend.so --use-pixman --socket=rpn-wayland --idle-time=0 "$@" >"$work/weston.log" 2>&1 &
  started_pids+=("$!")
  wait_until 10 test -S "$XDG_RUNTIME_DIR/rpn-wayland" || fail "weston did not start: $(cat "$work/weston.log")"
  wait_until 20 desktop_shown || fail "weston showed no desktop: $(cat "$work/weston.log")"
}

# True once weston shows its desktop: its windows are black until their first frame.
desktop_shown() { [ "$(pixel_at "$desktop_x" "$desktop_y")" != 000000 ]; }

# True when weston's cursor shows at (x, y) on the X screen: the arrow's white edge starts within
# 3 px of it. Nothing else on weston's desktop is that white. On an output at scale 2 weston draws
# the arrow enlarged and smoothed, its edge only nearly white: TOLERANCE (colour levels, 0 by
# default) allows for it.
cursor_at() {
  local found cursor_x cursor_y
  found=$("$digest_tool" --find FFFFFF $(($1 - 16)) $(($2 - 16)) 64 64 "${3:-0}")
  [ "$found" != none ] || return 1
  read -r cursor_x cursor_y _ <<<"$found"
  [ $((cursor_x - $1)) -ge -3 ] && [ $((cursor_x - $1)) -le 3 ] &&
    [ $((cursor_y - $2)) -ge -3 ] && [ $((cursor_y - $2)) -le 3 ]
}

# enter_weston_output X Y [TOLERANCE]: moves the X pointer into weston's window for an output, at
# (X, Y), until weston draws its cursor there (see cursor_at). Weston's X11 backend learns where
# the pointer is only when the X pointer enters one of its windows, and from then on moves its own
# pointer by the X pointer's motion; a pointer already inside a window as it maps can leave
# weston's pointer where it started, and every click then lands elsewhere. So the X pointer
# leaves to (outside_x, outside_y) and enters again, up to 5 times.
enter_weston_output() {
  local entries=0
  until [ $entries -eq 5 ]; do
    entries=$((entries + 1))
    xdotool mousemove "$outside_x" "$outside_y"
    sleep 0.2
    xdotool mousemove "$1" "$2"
    wait_until 3 cursor_at "$1" "$2" "${3:-0}" && break
    [ $entries -lt 5 ] || fail "after 5 entries weston's cursor is not where the X pointer is, at ($1, $2)"
  done
  echo "weston's pointer is where the X pointer is, at ($1, $2) (after $entries entries)"
}
