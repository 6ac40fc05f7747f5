#!/usr/bin/env bash
# Under a window manager (openbox): clicks on the real window's keys reach the engine and show on
# the display. The program has no test hook, so the display is read by comparing screen regions:
# two key sequences that leave the same lines must leave identical pixels there, and sequences
# that leave different lines must not. Presses dragged across the display or the keypad leave
# the window where it is and tap no key.
source "$(dirname "$0")/lib.sh"
use_program_and_tools "$@"

start_x_server
start_window_manager
start_app
expect_laid_out_size

fifteen=$(shows_after "CLEAR 1 2 ENTER 3 +")
typed_fifteen=$(shows_after "CLEAR 1 5")
zero=$(shows_after "CLEAR")
expect_same "1 2 ENTER 3 + and 1 5 both show 15" "$fifteen" "$typed_fifteen"
expect_differ "15 and the cleared 0" "$fifteen" "$zero"

nan=$(shows_after "CLEAR 6 ENTER 0 ÷")
expect_same "6 ENTER 0 ÷ typed twice" "$nan" "$(shows_after "CLEAR 6 ENTER 0 ÷")"
expect_differ "NaN and 0" "$nan" "$zero"
expect_differ "NaN and 15" "$nan" "$fifteen"

expect_same "12 × 3.5 shows the same 42 as typing it" \
  "$(shows_after "CLEAR 1 2 ENTER 3 · 5 ×")" "$(shows_after "CLEAR 4 2")"
expect_same "± and − give the same -7" \
  "$(shows_after "CLEAR 7 ±")" "$(shows_after "CLEAR 0 ENTER 7 −")"
# Quick repeated clicks on one key arrive as double clicks; each must still act once.
expect_same "7 clicked three times quickly acts three times" \
  "$(shows_after "CLEAR 7 7 7")" "$(shows_after "CLEAR 7 · ◄ 7 · ◄ 7")"
expect_same "a value above an open entry" \
  "$(shows_after "CLEAR 9 ENTER 8 ENTER 1 DROP")" "$(shows_after "CLEAR 9 ENTER 8")"

# Drags that start on the display, on a key and between keys: the window stays, no key acts.
shown=$(shows_after "CLEAR 4 2")
display_centre_x=$((win_x + display_rect[0] + display_rect[2] / 2))
display_centre_y=$((win_y + display_rect[1] + display_rect[3] / 2))
gap_x=$((win_x + (key_x[7] + key_x[8]) / 2))
for start in "display:$display_centre_x:$display_centre_y" \
  "key 5:$((win_x + key_x[5])):$((win_y + key_y[5]))" \
  "gap between 7 and 8:$gap_x:$((win_y + key_y[7]))"; do
  IFS=: read -r where x y <<<"$start"
  read_geometry
  from_x=$win_x from_y=$win_y
  drag "$x" "$y" 60 150
  expect_moved_by "$from_x" "$from_y" 0 0
  expect_same "after a drag from the $where" "$(display_digest)" "$shown"
  echo "a drag from the $where left the window at ($win_x, $win_y)"
done

# Still working after all that.
expect_same "keys act after the drags" "$(shows_after "CLEAR 1 2 ENTER 3 +")" "$fifteen"
