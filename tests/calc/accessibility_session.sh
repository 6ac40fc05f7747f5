#!/usr/bin/env bash
# Runs a test program where Qt's accessibility is live, as when a screen reader runs: on X11 (a
# private Xvfb), with a session bus of its own and the accessibility bus on it, and Qt's AT-SPI
# bridge told to stay on. The offscreen platform has no bridge, so there Qt drops every event.
# Usage: accessibility_session.sh PROGRAM [ARG...]; 77 means skipped.
set -euo pipefail
# shellcheck source=scripts/lib/x11.sh
source "$(dirname "$0")/../../scripts/lib/x11.sh"

launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb dbus-run-session "$launcher"; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing (scripts/setup.sh installs it)"; exit 77; }
done

work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT
start_xvfb "$work"
# A runtime folder of its own, which Qt would otherwise make (and warn of) when none is set.
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"

# Inside the session: the accessibility bus first, then the program; the bus goes with the session.
session() {
  "$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
  local launcher_pid=$! status=0
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" || status=$?
  kill "$launcher_pid" 2>/dev/null || true
  return "$status"
}
export -f session
export launcher work
# dbus-daemon complains when it may not raise its file limit (in a container, say).
dbus-run-session -- bash -c 'session "$@"' session "$@" 2> >(grep -v "Failed to set fd limit" >&2)
