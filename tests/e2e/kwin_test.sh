#!/usr/bin/env bash
# The program as a native Wayland client under KWin, KDE's compositor, on its X11 backend in a
# private X server, at output scales 1 and 2: the window appears at its size, its body exactly the
# reference rendering and its corners see-through; clicked keys add up; a drag on the title bar
# moves it by exactly the pointer's travel, also a drag to the screen's top edge, where KWin
# maximizes a window that lets it: this one stays at its size; Minimize hides it; Close ends the
# program with status 0. The program writes nothing all along. Arguments: PROGRAM E2E_TOOLS_DIR
# [SANITIZED], where SANITIZED is 1 for a build under the sanitizers.
source "$(dirname "$0")/lib.sh"
use_program_and_tools "$@"
sanitized=${3:-0}
kwin=$(command -v kwin_wayland) || skip "kwin_wayland is not installed (scripts/setup.sh installs kwin-wayland)"
# shellcheck source=tests/e2e/nested_compositor.sh
source "$(dirname "$0")/nested_compositor.sh"

# Debian gives kwin_wayland a file capability (to raise its own limits), which a container's
# bounding set may not allow: the kernel then refuses to run it. A copy has none.
cp "$kwin" "$work/kwin_wayland"

# KWin's output fills its window at the X screen's top-left, tall enough for the window at scale
# 2; the X pointer is KWin's. Its desktop is black: it shows once its window is there.
output_w=1000 output_h=1300
start_xvfb "$work" -wr -screen 0 1280x1400x24 || fail "no X server"
export XDG_RUNTIME_DIR="$work"
read_panel_colour
kwin_shown() { xwininfo -root -tree 2>/dev/null | grep -q "KDE Wayland Compositor"; }
compositor_shown=kwin_shown
search=(0 0 "$output_w" "$output_h")

for scale in 1 2; do
  start_compositor kwin "$work/kwin_wayland" --x11-display "$DISPLAY" --socket rpn-wayland \
    --width $((output_w / scale)) --height $((output_h / scale)) --scale "$scale" --no-lockscreen
  start_and_expect_rendered
  # KWin snaps a window's edge to the output's within 10 px: at scale 2 the window nearly fills the
  # output's height, and the drags keep its edges farther off.
  expect_exact_drag $((60 * scale)) $((20 * scale))
  expect_exact_drag $((-30 * scale)) $((-20 * scale))
  # The pointer to the top edge, slowly as a user would: KWin's maximize gesture. It would
  # maximize as the button is released; then back down, to see the whole body.
  drag_step_interval=0.2 expect_exact_drag 0 $((-win_y - 18 * scale))
  expect_kept_size "at scale $scale a drag to the top edge" unseen
  expect_exact_drag 0 $((50 * scale))
  expect_body_as_rendered
  expect_keys_add_up "at scale $scale"
  expect_see_through_corner_then_close
  expect_minimize_hides_on_a_new_start
  stop_compositor
done

expect_program_wrote_nothing
