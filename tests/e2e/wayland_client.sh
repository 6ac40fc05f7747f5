# shellcheck shell=bash
# shellcheck disable=SC2154 # work, app, the layout and the tools come from lib.sh
# Shared by the tests of the program as a native Wayland client under a compositor nested in a
# private X server (weston.sh, mutter.sh, kwin.sh): the program started under it on the socket
# rpn-wayland, and its window found and compared with the reference renderings by the X screen's
# pixels. Sourced after lib.sh and use_program_and_tools, with sanitized set to 1 for a build under
# the sanitizers.

qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
[ -e "$qt_plugins/platforms/libqwayland-generic.so" ] ||
  skip "Qt's Wayland platform is not installed (scripts/setup.sh installs qt6-wayland)"

# The display panel's colour (panel_colour), and where it starts in the window at scale 1, inside
# the panel's frame (colour_x, colour_y), read from the program on X11 first: under a compositor the
# window is found by it, wherever the compositor placed it. Needs the X server started.
read_panel_colour() {
  start_app
  panel_colour=$(pixel_at $((win_x + display_rect[0] + display_rect[2] / 4)) $((win_y + display_rect[1] + 4)))
  read -r colour_x colour_y _ <<<"$("$digest_tool" --find "$panel_colour" "$win_x" "$win_y" "$win_w" "$win_h")"
  colour_x=$((colour_x - win_x)) colour_y=$((colour_y - win_y))
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
}

# A sanitized build checks for leaks as the program ends, after Qt's Wayland platform has closed its
# EGL display, which unloads Mesa's software driver (Mesa draws with it where the compositor offers
# no GPU buffers, as weston's pixman renderer does). Whatever the driver still held would then be
# reported as leaked from an unknown module: its globals are no longer searched for pointers, and
# its code has no name left to suppress by. Loaded ahead of the program, the driver stays to the
# end. Mesa finds its drivers in dri/ beside its libraries.
keep_loaded=()
mesa_egl=$(ldconfig -p | awk '$1 == "libEGL_mesa.so.0" { print $NF; exit }')
if [ "${sanitized:-0}" = 1 ] && [ -n "$mesa_egl" ]; then
  mesa_driver=$(dirname "$(readlink -f "$mesa_egl")")/dri/swrast_dri.so
  [ -f "$mesa_driver" ] && keep_loaded=("LD_PRELOAD=$mesa_driver")
fi

# start_wayland_app [VAR=VALUE...]: starts the program under weston, in that environment; every
# run's output goes to app.log. Sets app_pid.
start_wayland_app() {
  # A sanitized build's leak checker passes over what Qt's Wayland platform leaves in libwayland
  # and Mesa's driver (wayland_leaks.supp).
  QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=rpn-wayland \
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$e2e_root/tests/e2e/wayland_leaks.supp:print_suppressions=0" \
    timeout 60 env "${keep_loaded[@]}" "$@" "${app[@]}" >>"$work/app.log" 2>&1 &
  app_pid=$!
  started_pids+=("$app_pid")
}

# The program draws at scale factor $scale; its window is looked for on the X screen in the
# rectangle search=(X Y WIDTH HEIGHT), weston's window for the output it is on.
scale=1
search=()

# Sets panel_found to where the display panel shows in the searched rectangle, if it shows.
panel_shown() {
  panel_found=$("$digest_tool" --find "$panel_colour" "${search[@]}")
  [ "$panel_found" != none ]
}
panel_gone() { ! panel_shown; }

# Sets win_x, win_y to where the window's top-left corner shows on the X screen, from where its
# display panel does.
locate_window() {
  wait_until 10 panel_shown || fail "the window did not show in (${search[*]}): $(cat "$work/app.log")"
  local panel_x panel_y
  read -r panel_x panel_y _ <<<"$panel_found"
  win_x=$((panel_x - colour_x * scale)) win_y=$((panel_y - colour_y * scale))
}

# region_as_rendered X Y WIDTH HEIGHT: true when that rectangle of the window (layout pixels)
# shows exactly what the reference rendering of the initial screen shows there. The reference's
# digest is read once per rectangle and scale, not on every poll.
declare -A rendered_digests
region_as_rendered() {
  local image=$e2e_root/tests/calc/images/window_initial@${scale}x.png
  local x=$(($1 * scale)) y=$(($2 * scale)) width=$(($3 * scale)) height=$(($4 * scale))
  local key="$scale $x $y $width $height"
  if [ -z "${rendered_digests[$key]:-}" ]; then
    rendered_digests[$key]=$("$(dirname "$digest_tool")/calculator_layout" --digest "$image" "$x" "$y" "$width" "$height") ||
      fail "cannot read $image"
  fi
  [ "$(region_digest $((win_x + x)) $((win_y + y)) "$width" "$height")" = "${rendered_digests[$key]}" ]
}

# True once the window's body, inset from its translucent rounded corners (which blend with
# the compositor's background), shows exactly what the reference rendering shows; with but_display set,
# all of it above and below the display panel.
body_as_rendered() {
  local inset=8 width=$((layout_w - 16))
  if [ -n "${but_display:-}" ]; then
    region_as_rendered "$inset" "$inset" "$width" $((display_rect[1] - inset)) &&
      region_as_rendered "$inset" $((display_rect[1] + display_rect[3])) "$width" \
        $((layout_h - inset - display_rect[1] - display_rect[3]))
  else
    region_as_rendered "$inset" "$inset" "$width" $((layout_h - 16))
  fi
}

# The compositor draws the pointer into its output: it is kept off what is compared, right of the window.
pointer_off_window() { xdotool mousemove $((win_x + layout_w * scale + 20)) $((win_y + layout_h * scale / 2)); }

expect_body_as_rendered() {
  pointer_off_window
  local where=${but_display:+ above and below its display}
  wait_until 5 body_as_rendered ||
    fail "at scale factor $scale the window's body$where differs from window_initial@${scale}x.png"
  echo "at scale factor $scale the window's body$where shows exactly the reference rendering"
}
