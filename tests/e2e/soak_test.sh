#!/usr/bin/env bash
# A soak without a window manager: about 2,000 random clicks on the keys, then the program is
# alive, its resident memory has not grown since the warm-up, it uses no CPU while idle, a known
# sequence still shows what it showed before the soak, and the close button still ends it with
# status 0. The display is read by comparing screen regions, as in keys_test.sh.
# Usage: soak_test.sh PROGRAM E2E_TOOLS_DIR [SANITIZED]
# With SANITIZED=1 (an AddressSanitizer build) resident memory says nothing about the program's own
# (freed blocks wait in the sanitizer's quarantine), so that one check is left out.
source "$(dirname "$0")/lib.sh"
use_program_and_tools "$@"
sanitized=${3:-0}

warm_up_clicks=400
soak_clicks=1600
# Apart enough that every press and release arrives as its own event, as a quick user's would.
click_spacing=0.015
seed=${RPN_SOAK_SEED:-20261216}

app_time_limit=300
start_x_server
start_app
expect_laid_out_size
program_pid=$(pgrep -P "$app_pid") || fail "cannot find the program under its timeout"

labels=("${!key_x[@]}")
RANDOM=$seed
# Clicks random keys at their centres, all in one xdotool run.
random_clicks() {
  local count=$1 i label args=()
  for ((i = 0; i < count; i++)); do
    label=${labels[RANDOM % ${#labels[@]}]}
    args+=(mousemove $((win_x + key_x[$label])) $((win_y + key_y[$label])) click --delay 0 1 sleep "$click_spacing")
  done
  xdotool "${args[@]}"
}

resident_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$program_pid/status"; }
# User and system CPU time in clock ticks (fields 14 and 15; the name in field 2 may hold spaces).
cpu_ticks() { sed 's/.*) //' "/proc/$program_pid/stat" | awk '{ print $12 + $13 }'; }
expect_alive() {
  kill -0 "$program_pid" 2>/dev/null || fail "the program died $1: $(cat "$work/app.log")"
}

fifteen=$(shows_after "CLEAR 1 2 ENTER 3 +")
zero=$(shows_after "CLEAR")
expect_differ "15 and the cleared 0 before the soak" "$fifteen" "$zero"

echo "seed $seed: $warm_up_clicks warm-up clicks, then $soak_clicks"
random_clicks "$warm_up_clicks"
display_digest >/dev/null
expect_alive "during the warm-up"
rss_before=$(resident_kib)

started=$SECONDS
random_clicks "$soak_clicks"
display_digest >/dev/null
expect_alive "during the soak"
rss_after=$(resident_kib)
echo "$soak_clicks clicks in $((SECONDS - started)) s; resident memory ${rss_before} KiB after the warm-up, ${rss_after} KiB after the soak"
if [ "$sanitized" = 1 ]; then
  echo "sanitized build: resident memory not checked"
else
  [ $((rss_after - rss_before)) -lt 1024 ] ||
    fail "resident memory grew by $((rss_after - rss_before)) KiB during the soak"
fi

# Idle: the display has settled; nothing may run until the next input.
idle_from=$(cpu_ticks)
sleep 2
idle_to=$(cpu_ticks)
[ "$idle_to" -eq "$idle_from" ] || fail "the idle program used $((idle_to - idle_from)) ticks of CPU in 2 s"
echo "no CPU used in 2 s of idle"

expect_same "1 2 ENTER 3 + shows the same 15 after the soak" "$(shows_after "CLEAR 1 2 ENTER 3 +")" "$fifteen"
expect_same "1 5 shows that 15 too" "$(shows_after "CLEAR 1 5")" "$fifteen"
expect_same "CLEAR shows the same 0 after the soak" "$(shows_after "CLEAR")" "$zero"

expect_close_exits_zero
