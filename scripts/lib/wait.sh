# shellcheck shell=bash
# Sourced by the scripts and tests that wait for something to happen.

# wait_until SECONDS COMMAND [ARG...]: runs COMMAND every 50 ms until it succeeds. Returns 1 once
# SECONDS (a whole number) have passed without success, so that the caller says what was awaited.
wait_until() {
  local tries=$(($1 * 20))
  shift
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.05
  done
}
