#!/usr/bin/env bash
# The program as a native Wayland client under weston (weston's X11 backend in a private X
# server, which hands it the X pointer): a drag on the title bar keeps the pressed point under the
# pointer, a press on a see-through corner of the window moves nothing, reaching the desktop;
# clicked keys reach the display, Close ends the program with status 0, and Minimize hides the
# window (weston's desktop shell hides minimized windows). Its opaque body shows exactly the
# reference rendering's pixels, at scale factors 1 and 2. The program writes nothing on its
# standard error or output all along. Arguments: PROGRAM E2E_TOOLS_DIR [SANITIZED], where
# SANITIZED is 1 for a build under the sanitizers.
source "$(dirname "$0")/lib.sh"
use_program_and_tools "$@"
sanitized=${3:-0}

command -v weston >/dev/null || skip "weston is not installed (scripts/setup.sh installs it)"
qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
[ -e "$qt_plugins/platforms/libqwayland-generic.so" ] ||
  skip "Qt's Wayland platform is not installed (scripts/setup.sh installs qt6-wayland)"

# As start_x_server does, on a screen tall enough for weston's output to hold the window at scale
# factor 2 (the later -screen wins).
output_w=1000 output_h=1300
start_xvfb "$work" -wr -screen 0 1280x1400x24 || fail "no X server"
export XDG_RUNTIME_DIR="$work"

# The display panel's colour, and where it starts in the window (inside the panel's frame), read
# from the program on X11 first: under weston the window is found by it, wherever the compositor
# placed it.
start_app
panel_colour=$(pixel_at $((win_x + display_rect[0] + display_rect[2] / 4)) $((win_y + display_rect[1] + 4)))
read -r colour_x colour_y _ <<<"$("$digest_tool" --find "$panel_colour" "$win_x" "$win_y" "$win_w" "$win_h")"
colour_x=$((colour_x - win_x)) colour_y=$((colour_y - win_y))
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

# Weston's X11 backend learns where the pointer is only when the X pointer enters its window; from
# then on it moves its own pointer by the X pointer's motion. A pointer already inside the window as
# it maps can leave weston's pointer where it started, and every click then lands elsewhere. So the
# X pointer waits outside the window (weston's output lies at the X screen's top-left) while weston
# starts, and then enters it, again until weston draws its cursor where the X pointer is.
outside_x=$((output_w + 100)) outside_y=$((output_h + 50))
xdotool mousemove "$outside_x" "$outside_y"
weston --backend=x11-backend.so --width=$output_w --height=$output_h --use-pixman --socket=rpn-wayland \
  --idle-time=0 >"$work/weston.log" 2>&1 &
started_pids+=("$!")
wait_until 10 test -S "$XDG_RUNTIME_DIR/rpn-wayland" || fail "weston did not start: $(cat "$work/weston.log")"

# True once weston shows its desktop: its window is black until its first frame.
desktop_shown() { [ "$(pixel_at 10 $((output_h - 10)))" != 000000 ]; }

# True when weston's cursor shows at (x, y): the arrow's white edge starts within 3 px of it. Nothing
# else on weston's desktop is pure white.
cursor_at() {
  local found cursor_x cursor_y
  found=$("$digest_tool" --find FFFFFF $(($1 - 16)) $(($2 - 16)) 64 64)
  [ "$found" != none ] || return 1
  read -r cursor_x cursor_y _ <<<"$found"
  [ $((cursor_x - $1)) -ge -3 ] && [ $((cursor_x - $1)) -le 3 ] &&
    [ $((cursor_y - $2)) -ge -3 ] && [ $((cursor_y - $2)) -le 3 ]
}

wait_until 20 desktop_shown || fail "weston showed no desktop: $(cat "$work/weston.log")"
entries=0
until [ $entries -eq 5 ]; do
  entries=$((entries + 1))
  xdotool mousemove "$outside_x" "$outside_y"
  sleep 0.2
  xdotool mousemove $((output_w / 2)) $((output_h / 2))
  wait_until 3 cursor_at $((output_w / 2)) $((output_h / 2)) && break
  [ $entries -lt 5 ] || fail "after 5 entries weston's cursor is not where the X pointer is"
done
echo "weston's pointer is where the X pointer is (after $entries entries)"

# A sanitized build checks for leaks as the program ends, after Qt's Wayland platform has closed its
# EGL display, which unloads Mesa's software driver (Mesa draws with it where the compositor offers
# no GPU buffers, as weston's pixman renderer does). Whatever the driver still held would then be
# reported as leaked from an unknown module: its globals are no longer searched for pointers, and
# its code has no name left to suppress by. Loaded ahead of the program, the driver stays to the
# end. Mesa finds its drivers in dri/ beside its libraries.
keep_loaded=()
mesa_egl=$(ldconfig -p | awk '$1 == "libEGL_mesa.so.0" { print $NF; exit }')
if [ "$sanitized" = 1 ] && [ -n "$mesa_egl" ]; then
  mesa_driver=$(dirname "$(readlink -f "$mesa_egl")")/dri/swrast_dri.so
  [ -f "$mesa_driver" ] && keep_loaded=("LD_PRELOAD=$mesa_driver")
fi

# start_wayland_app [VAR=VALUE...]: starts the program under weston, in that environment; every
# run's output goes to app.log. Sets app_pid.
start_wayland_app() {
  # A sanitized build's leak checker passes over what Qt's Wayland platform leaves in libwayland
  # and Mesa's driver (wayland_leaks.supp).
  QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=rpn-wayland \
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/wayland_leaks.supp:print_suppressions=0" \
    timeout 60 env "${keep_loaded[@]}" "$@" "${app[@]}" >>"$work/app.log" 2>&1 &
  app_pid=$!
  started_pids+=("$app_pid")
}

# Sets panel_found to where the display panel shows on the X screen (weston's output lies at its
# top-left), if it shows.
panel_shown() {
  panel_found=$("$digest_tool" --find "$panel_colour" 0 0 "$output_w" "$output_h")
  [ "$panel_found" != none ]
}
panel_gone() { ! panel_shown; }

# Sets win_x, win_y to where the window's top-left corner shows, from where its display panel does,
# at the scale factor the program runs at (scale).
scale=1
locate_window() {
  wait_until 10 panel_shown || fail "the window did not appear under weston: $(cat "$work/app.log")"
  local panel_x panel_y
  read -r panel_x panel_y _ <<<"$panel_found"
  win_x=$((panel_x - colour_x * scale)) win_y=$((panel_y - colour_y * scale))
}

# Weston draws the pointer into its output: it is kept off what is compared.
pointer_off_window() { xdotool mousemove $((win_x + layout_w * scale + 20)) $((win_y + layout_h / 2)); }

# True once the window's body, inset from its translucent rounded corners (which blend with
# weston's background), shows exactly what the reference rendering of the initial screen shows.
body_as_rendered() {
  local inset=$((8 * scale)) width=$(((layout_w - 16) * scale)) height=$(((layout_h - 16) * scale))
  local image=$e2e_root/tests/calc/images/window_initial@${scale}x.png
  rendered=$("$(dirname "$digest_tool")/calculator_layout" --digest "$image" "$inset" "$inset" "$width" "$height") ||
    fail "cannot read $image"
  shown=$(region_digest $((win_x + inset)) $((win_y + inset)) "$width" "$height")
  [ "$shown" = "$rendered" ]
}

expect_body_as_rendered() {
  pointer_off_window
  wait_until 5 body_as_rendered || fail "at scale factor $scale the window's body differs from window_initial@${scale}x.png"
  echo "at scale factor $scale the window's body shows exactly the reference rendering"
}

start_wayland_app QT_SCALE_FACTOR=1
locate_window
sleep 0.5 # the first paint lands
locate_window
start_x=$win_x start_y=$win_y
drag $((win_x + 40)) $((win_y + 18)) 120 70
locate_window
moved_x=$((win_x - start_x)) moved_y=$((win_y - start_y))
[ "$moved_x $moved_y" = "120 70" ] || fail "a drag by (120, 70) moved the window by ($moved_x, $moved_y)"
echo "a drag by (120, 70) moved the window by ($moved_x, $moved_y)"

start_x=$win_x start_y=$win_y
drag $((win_x + 2)) $((win_y + 2)) 100 60
locate_window
[ "$win_x $win_y" = "$start_x $start_y" ] || fail "a press on a see-through corner moved the window"
echo "a press on a see-through corner reaches what lies beneath"

pointer_off_window
initial=$(display_digest)
fifteen=$(shows_after "1 2 ENTER 3 +")
[ "$fifteen" != "$initial" ] || fail "1 2 ENTER 3 + left the display unchanged"
expect_same "1 2 ENTER 3 + and 1 5 both show 15" "$fifteen" "$(shows_after "CLEAR 1 5")"
expect_same "CLEAR shows the display the program started with" "$initial" "$(shows_after "CLEAR")"

click_at "$(close_x)" "$(buttons_y)"
expect_exit_zero
echo "close ended the program with status 0"

# A second run, for the reference rendering and Minimize: a minimized window is not brought
# back here. A third, at scale factor 2.
start_wayland_app QT_SCALE_FACTOR=1
locate_window
expect_body_as_rendered
click_at "$(minimize_x)" "$(buttons_y)"
wait_until 5 panel_gone || fail "minimize left the window on weston's output"
app_ended && fail "the program ended on minimize: $(cat "$work/app.log")"
echo "minimize hid the window"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

scale=2
start_wayland_app QT_SCALE_FACTOR=2
locate_window
expect_body_as_rendered
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

[ ! -s "$work/app.log" ] || fail "the program wrote: $(cat "$work/app.log")"
echo "the program wrote nothing"
