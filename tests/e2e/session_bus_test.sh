#!/usr/bin/env bash
# The program traced from start to close, with every file it creates or writes and every program
# it starts: without a session bus it must start no bus (libdbus would autolaunch one through
# dbus-launch) and write nothing; with the user's bus in the runtime folder it must still connect
# to it, for screen readers. Either way nothing it started may outlive it.
source "$(dirname "$0")/lib.sh"
use_program_and_tools "$@"
command -v strace >/dev/null || skip "strace is not installed (scripts/setup.sh installs it)"
command -v dbus-daemon >/dev/null || skip "dbus-daemon is not installed (scripts/setup.sh installs it)"

program=${app[0]}
start_x_server
# A session of its own: an empty home, temporary and runtime folder, and no bus address.
mkdir -m 700 "$work/home" "$work/tmp" "$work/run"
export HOME="$work/home" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/run"
unset DBUS_SESSION_BUS_ADDRESS
# Whatever the program starts inherits this mark, so that a left-over process can be found.
mark="RPN_TEST_SESSION=$work"

# The calls in the trace files given that created, changed or removed a file or started a program.
changes_in_trace() {
  grep -hE '^(execve|mkdir(at)?|creat|rename(at2?)?|unlink(at)?|(sym)?link(at)?|f?chmod(at)?|truncate)\(|O_(WRONLY|RDWR|CREAT)' "$@" |
    grep -v ' = -1 ' | grep -vE '"/(dev|proc)/' || true
}

# Processes that carry the mark.
marked_processes() {
  grep -lzxF "$mark" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 || true
}

# run_traced NAME: starts the program under strace, closes it, and checks the trace and processes.
run_traced() {
  # One trace file per process (NAME.trace.PID), so that no call is split across lines.
  local calls=%file,%process
  # LeakSanitizer cannot run under ptrace and would end a sanitized program with an error; the
  # program's leaks are checked by every other test of that build.
  app=(env "$mark" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" strace -ff -qq -o "$work/$1.trace" -e "trace=$calls" "$program")
  start_app
  "${after_start[@]}"
  # strace ends only with the last process it traced: a daemon the program started and left
  # behind shows here as a program that does not end.
  expect_close_exits_zero
  local changes left
  changes=$(changes_in_trace "$work/$1".trace.* | grep -vF "execve(\"$program\"" || true)
  [ -z "$changes" ] || fail "$1: the program changed files or started programs:
$changes"
  left=$(marked_processes)
  [ -z "$left" ] || fail "$1: processes left behind: $(ps -o pid=,args= -p "${left//$'\n'/,}")"
  echo "$1: no file written, no program started, nothing left behind"
}

after_start=(true)
run_traced "no session bus"

# The user's bus where libdbus looks for it, with no address given.
dbus-daemon --session --address="unix:path=$XDG_RUNTIME_DIR/bus" --nofork --nopidfile >"$work/dbus.log" 2>&1 &
started_pids+=("$!")
wait_until 10 test -S "$XDG_RUNTIME_DIR/bus" || fail "no session bus: $(cat "$work/dbus.log")"

# The program's process id (its process, not the tracer's).
program_pid() {
  local pid comm
  comm=$(basename "$program")
  for pid in $(marked_processes); do
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "${comm:0:15}" ] && echo "$pid" && return 0
  done
  return 1
}

# True once a connection to the bus belongs to the program.
program_on_bus() {
  local name pid
  pid=$(program_pid) || return 1
  for name in $(dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.ListNames |
    grep -o '":[0-9.]*"' | tr -d '"'); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
      org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null |
      grep -qw "uint32 $pid" && return 0
  done
  return 1
}
expect_on_bus() { wait_until 5 program_on_bus || fail "the program did not connect to the session bus"; echo "the program is on the session bus"; }
after_start=(expect_on_bus)
run_traced "session bus"
