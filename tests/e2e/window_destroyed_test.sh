#!/usr/bin/env bash
# Another client destroys the program's window (as xdotool windowclose does), without and then
# with a window manager: the program must end by itself, with status 0 as after its own Close.
source "$(dirname "$0")/lib.sh"
use_program_and_tools "$@"

destroy_window_expect_exit() {
  start_app
  local destroyed_at=${EPOCHREALTIME/[.,]/} # microseconds
  xdotool windowclose "$window"
  expect_exit_zero
  echo "$1: the program ended with status 0, $(((${EPOCHREALTIME/[.,]/} - destroyed_at) / 1000)) ms after its window was destroyed"
}

start_x_server
destroy_window_expect_exit "no window manager"
start_window_manager
destroy_window_expect_exit "openbox"
