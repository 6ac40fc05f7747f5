#!/usr/bin/env bash
# The X server goes away under the running program: the program must notice and end promptly with
# a non-zero status of its own, neither hanging nor crashing.
source "$(dirname "$0")/lib.sh"
use_program_and_tools "$@"

start_x_server
start_app
kill -KILL "$x_server_pid"
wait "$x_server_pid" 2>/dev/null || true

lost_at=${EPOCHREALTIME/[.,]/} # microseconds
wait_until 5 app_ended || fail "the program still runs 5 s after the X server went away"
status=0
wait "$app_pid" || status=$?
echo "the program ended $(((${EPOCHREALTIME/[.,]/} - lost_at) / 1000)) ms after the X server went away, with status $status"
[ "$status" -ne 0 ] || fail "the program ended with status 0, as if nothing had gone wrong"
# timeout(1) passes on the program's status; 128 + n means the program died of signal n.
[ "$status" -lt 124 ] || fail "the program did not exit by itself (status $status): $(cat "$work/app.log")"
