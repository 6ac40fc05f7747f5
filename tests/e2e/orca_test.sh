#!/usr/bin/env bash
# The calculator with the real screen reader: Debian's Orca, under openbox, with the accessibility
# bus on a session bus of the test's own, and speech-dispatcher speaking into a null audio sink
# (without a sink it hangs Orca). What Orca says is read from its debug log, which it writes out
# only as it ends. Orca starts first, as on a desktop, and the calculator after it:
#   - the window is announced as the frame "RPN Calculator";
#   - keys clicked with the pointer, 1 2 ENTER 3 +, have each new bottom line spoken once, 15
#     last, with nothing focused (how long after its click each was spoken is printed);
#   - keys pressed through their AT-SPI actions, 4 Multiply, have 4 and then 60 spoken;
#   - the display reads, through its text, as its eight lines, the bottom one 60;
#   - a key held down with the pointer reports itself pressed, and released again.
# Usage: orca_test.sh PROGRAM E2E_TOOLS_DIR
if [ -z "${ORCA_TEST_SESSION:-}" ]; then
  command -v dbus-run-session >/dev/null || { echo "skipped: dbus-run-session is missing (scripts/setup.sh installs it)"; exit 77; }
  # dbus-daemon complains when it may not raise its file limit (in a container, say).
  ORCA_TEST_SESSION=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep --line-buffered -v "Failed to set fd limit" >&2)
fi
source "$(dirname "$0")/lib.sh"
launcher=/usr/libexec/at-spi-bus-launcher
for tool in orca speech-dispatcher "$launcher"; do
  command -v "$tool" >/dev/null || skip "$tool is missing (scripts/setup.sh installs it)"
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  skip "python3-gi with Atspi is missing (scripts/setup.sh installs it)"
probe() { /usr/bin/python3 -W ignore "$(dirname "$0")/atspi_probe.py" "$@"; }
use_program_and_tools "$@"

# A home and runtime folder of the test's own: Orca's and speech-dispatcher's settings and sockets.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" GSETTINGS_BACKEND=memory
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
echo "default_driver=null" >"$HOME/.libao"
echo 'AudioOutputMethod "libao"' >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"

start_x_server
start_window_manager
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
started_pids+=("$!")
a11y_bus_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"
}
wait_until 10 a11y_bus_up || fail "the accessibility bus did not start: $(cat "$work/launcher.log")"

# speech-dispatcher is started by Orca and ends a few seconds after its last client; it goes with
# the test, by the process id it records.
stop_speech() {
  local pid_file="$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid"
  if [ -s "$pid_file" ]; then kill "$(cat "$pid_file")" 2>/dev/null || true; fi
}
trap 'stop_speech; cleanup' EXIT

orca --debug-file="$work/orca.log" >"$work/orca.out" 2>&1 &
orca_pid=$!
started_pids+=("$orca_pid")
# Orca is ready once it listens for the events it speaks.
a11y_bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | tr -d ' ')
orca_listens() {
  dbus-send --bus="$a11y_bus" --print-reply --dest=org.a11y.atspi.Registry /org/a11y/atspi/registry \
    org.a11y.atspi.Registry.GetRegisteredEvents 2>/dev/null | grep -qi "StateChanged:Showing"
}
wait_until 30 orca_listens || fail "Orca did not start: $(cat "$work/orca.out")"

start_app
# Orca speaks the new window once it is active.
sleep 2

now() { date +%s.%N; }
clicks=()
for label in 1 2 ENTER 3 +; do
  clicks+=("$label $(now)")
  tap "$label"
  sleep 0.4
done
sleep 1
actions_from=$(now)
probe press 4 Multiply
sleep 1

shown=$(probe text) || fail "the display's text cannot be read"
printf '%s\n' "$shown" | awk 'END { exit !(NR == 8) }' || fail "the display's text has not eight lines: $shown"
[ "$(printf '%s\n' "$shown" | tail -n1)" = 60 ] || fail "the display's text ends in $(printf '%s' "$shown" | tail -n1), not 60"
echo "the display's text is its eight lines, 60 last"

# Held down with the pointer, a key reports itself pressed; released, no longer.
probe watch-pressed 3 >"$work/pressed" &
watcher=$!
wait_until 10 grep -q watching "$work/pressed" || fail "the AT-SPI listener did not start"
xdotool mousemove $((win_x + key_x[7])) $((win_y + key_y[7])) mousedown 1
sleep 0.5
xdotool mouseup 1
wait "$watcher" || fail "the AT-SPI listener failed"
grep -q "^pressed 7 1$" "$work/pressed" || fail "no pressed state from key 7 held down: $(cat "$work/pressed")"
grep -q "^pressed 7 0$" "$work/pressed" || fail "key 7 released still reports pressed: $(cat "$work/pressed")"
echo "key 7 reported pressed, then released"

# Orca writes its log out as it ends.
kill "$orca_pid"
orca_ended() { ! kill -0 "$orca_pid" 2>/dev/null; }
wait_until 20 orca_ended || fail "Orca did not end"
grep -F "SPEECH OUTPUT:" "$work/orca.log" | sed 's/^/  /'

# Each announcement with its time, as seconds since the epoch (the log gives the local time of day).
day=$(date +%F)
spoken() {
  grep -F "SPEECH OUTPUT:" "$work/orca.log" | while read -r time _ _ _ text; do
    echo "$(date -d "$day $time" +%s.%N) ${text%%\{*}"
  done
}
spoken >"$work/spoken"
grep -q "'RPN Calculator frame.'" "$work/spoken" || fail "Orca did not announce the window as the frame RPN Calculator"

# expect_spoken TEXT AFTER: Orca said "notification TEXT." once, after AFTER (seconds since the
# epoch); prints how long after.
expect_spoken() {
  local said
  said=$(awk -v text="'notification $1.'" -v after="$2" 'substr($0, index($0, " ") + 1) == text && $1 >= after { print $1 - after }' "$work/spoken")
  [ -n "$said" ] || fail "Orca did not say $1"
  [ "$(wc -l <<<"$said")" -eq 1 ] || fail "Orca said $1 more than once"
  echo "Orca said $1, $(printf '%.2f' "$said") s after its key"
}
expect_spoken 1 "${clicks[0]#* }"
expect_spoken 12 "${clicks[1]#* }"
expect_spoken 3 "${clicks[3]#* }"
expect_spoken 15 "${clicks[4]#* }"
expect_spoken 4 "$actions_from"
expect_spoken 60 "$actions_from"
echo "passed"
