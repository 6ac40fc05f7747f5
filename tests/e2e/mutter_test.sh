#!/usr/bin/env bash
# The program as a native Wayland client under mutter, GNOME's compositor, nested in a private X
# server, at monitor scales 1 and 2: the window appears at its size, its body exactly the reference
# rendering and its corners see-through; clicked keys add up; a drag on the title bar moves it by
# exactly the pointer's travel; Super+Up, GNOME's maximize, leaves it at its size and place;
# Minimize hides it; Close ends the program with status 0. The program writes nothing all along.
# Arguments: PROGRAM E2E_TOOLS_DIR [SANITIZED], where SANITIZED is 1 for a build under the
# sanitizers.
source "$(dirname "$0")/lib.sh"
use_program_and_tools "$@"
sanitized=${3:-0}
command -v mutter >/dev/null || skip "mutter is not installed (scripts/setup.sh installs it)"
# shellcheck source=tests/e2e/nested_compositor.sh
source "$(dirname "$0")/nested_compositor.sh"

# mutter's output fills its window at the X screen's top-left, tall enough for the window at
# scale 2; the X pointer is mutter's.
output_w=1000 output_h=1300
start_xvfb "$work" -wr -screen 0 1280x1400x24 || fail "no X server"
export XDG_RUNTIME_DIR="$work"
read_panel_colour
desktop_x=10 desktop_y=$((output_h - 10))
search=(0 0 "$output_w" "$output_h")

for scale in 1 2; do
  MUTTER_DEBUG_DUMMY_MODE_SPECS=${output_w}x${output_h} MUTTER_DEBUG_DUMMY_MONITOR_SCALES=$scale \
    start_compositor mutter mutter --nested --wayland --no-x11 --wayland-display=rpn-wayland
  start_and_expect_rendered
  expect_exact_drag $((60 * scale)) $((40 * scale))
  expect_exact_drag $((-30 * scale)) $((-40 * scale))
  xdotool mousemove $((win_x + 200 * scale)) $((win_y + 18 * scale)) key super+Up
  expect_kept_size "at scale $scale Super+Up"
  expect_keys_add_up "at scale $scale"
  expect_see_through_corner_then_close
  expect_minimize_hides_on_a_new_start
  stop_compositor
done

expect_program_wrote_nothing
