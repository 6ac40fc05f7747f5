#!/usr/bin/env bash
# Without a compositor the window is cut to the body's 22-px rounded outline, to the device pixel
# at scale factors 1, 1.5, 2 and 3 and again after a resize; while a compositing manager runs the
# cut goes (the window is translucent instead), and it comes back when the manager stops. Either
# way the window takes presses only inside the outline: a press on a see-through corner drags
# nothing. From scale 1.5 the calculator is taller than the 800-px screen: the window opens as
# tall as the screen (at 3, shorter than its usual minimum, too) with its top edge on it, and the
# body, its corners included, is drawn smaller.
source "$(dirname "$0")/lib.sh"
use_program_and_tools "$@"

command -v xcompmgr >/dev/null || skip "xcompmgr is not installed (scripts/setup.sh installs it)"

# Fails unless the window's shape is the rounded outline of a body filling the window at scale
# factor $1: every row's edges within one device pixel of the ideal outline, at all four corners.
# A window shorter than the calculator's natural height draws it, corners too, that much smaller.
# With "input" as $2, the region that takes presses instead of the one shown.
expect_rounded_shape() {
  local scale=$1 kind=${2:-bounding} rows
  read_geometry
  rows=$("$shape_tool" "$window" ${2:+"$2"}) || fail "cannot read the window's shape"
  [ "$rows" != unshaped ] || fail "the window is not cut to its outline at scale $scale"
  local verdict
  verdict=$(awk -v s="$scale" -v w="$win_w" -v h="$win_h" -v natural="$layout_h" -v body="${body_h:-0}" '
    BEGIN {
      bw = int(w / s + 0.5) * s; bh = int(h / s + 0.5) * s; if (body > 0 && body < bh) bh = body
      zoom = bh / s / natural; if (zoom > 1) zoom = 1
      r = 22 * zoom * s; worst = 0; where = ""
    }
    { left[$1] = $2; right[$1] = $3 }
    END {
      for (y = 0; y < h; y++) {
        c = y + 0.5
        if (c >= bh) { if ((y in left) && y + 1 - bh > worst) { worst = y + 1 - bh; where = "row " y " below the body" } continue }
        d = r - c; if (c - (bh - r) > d) d = c - (bh - r); if (d < 0) d = 0
        inset = r - sqrt(r * r - d * d)
        if (bw - 2 * inset < 1) continue
        if (!(y in left)) { worst = 99; where = "row " y " missing"; continue }
        e = left[y] - inset; if (e < 0) e = -e; if (e > worst) { worst = e; where = "row " y " left" }
        e = right[y] - (bw - inset); if (e < 0) e = -e; if (e > worst) { worst = e; where = "row " y " right" }
      }
      printf "%.2f %s\n", worst, where
    }' <<<"$rows")
  echo "$kind shape at scale $scale, ${win_w}x${win_h} device pixels: largest outline error ${verdict%% *} device px (${verdict#* })"
  awk -v e="${verdict%% *}" 'BEGIN { exit !(e <= 1) }' || fail "the $kind shape strays from the outline at scale $scale: $verdict"
}

# Whether the shape tool prints "unshaped" (unshaped) or anything else (shaped).
shape_is() {
  local now
  now=$("$shape_tool" "$window")
  if [ "$1" = unshaped ]; then [ "$now" = unshaped ]; else [ "$now" != unshaped ]; fi
}

# Waits until the window becomes shaped or unshaped.
wait_for_shape() { wait_until 5 shape_is "$1" || fail "the window did not become $1"; }

stop_app() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
}

start_x_server
start_app
expect_rounded_shape 1
expect_rounded_shape 1 input

xcompmgr >"$work/xcompmgr.log" 2>&1 &
compositor_pid=$!
started_pids+=("$compositor_pid")
wait_for_shape unshaped
echo "a compositing manager started: the cut is gone"
sleep 0.3
# The compositor paints the screen's background itself; the window's corner is see-through.
corner=$(pixel_at "$win_x" "$win_y") background=$(pixel_at 5 5)
[ "$corner" = "$background" ] || fail "with a compositor the window's corner shows $corner, not the screen ($background)"
expect_rounded_shape 1 input
start_x=$win_x start_y=$win_y
drag $((win_x + 1)) $((win_y + 1)) 100 60
expect_moved_by "$start_x" "$start_y" 0 0
echo "a press on a see-through corner reaches what lies beneath"
kill "$compositor_pid"
wait "$compositor_pid" 2>/dev/null || true
wait_for_shape shaped
expect_rounded_shape 1
echo "the compositing manager stopped: the cut is back"

# Forced taller than its design, the window keeps the body at its natural height, at the top: the
# shape ends below it.
body_h=$win_h
xdotool windowsize "$window" 300 600
sleep 0.3
expect_rounded_shape 1
expect_rounded_shape 1 input
unset body_h
stop_app

for scale in 1.5 2 3; do
  export QT_SCALE_FACTOR=$scale
  start_app
  unset QT_SCALE_FACTOR
  expect_rounded_shape "$scale"
  expect_rounded_shape "$scale" input
  [ "$win_y" -eq 0 ] || fail "at scale $scale the window opens at y = $win_y, not at the screen's top"
  echo "at scale $scale the window is ${win_w}x$win_h and opens at y = $win_y"
  stop_app
done
