#!/usr/bin/env bash
# The program as a native Wayland client under weston (weston's X11 backend in a private X
# server, which hands it the X pointer): a drag on the title bar keeps the pressed point under the
# pointer, and a press on a see-through corner of the window moves nothing, reaching the desktop.
source "$(dirname "$0")/lib.sh"

command -v weston >/dev/null || { echo "SKIP: weston is not installed (scripts/setup.sh installs it)"; exit 77; }
qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
[ -e "$qt_plugins/platforms/libqwayland-generic.so" ] ||
  { echo "SKIP: Qt's Wayland platform is not installed (qt6-wayland)"; exit 77; }

start_x_server

# The display panel's colour, read from the program on X11 first: under weston the window is
# found by it, wherever the compositor placed it.
start_app
read_geometry
panel_colour=$(pixel_at $((win_x + display_rect[0] + display_rect[2] / 4)) $((win_y + display_rect[1] + 4)))
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

weston --backend=x11-backend.so --width=1000 --height=700 --use-pixman --socket=rpn-wayland \
  --idle-time=0 >"$work/weston.log" 2>&1 &
pids+=("$!")
waited=0
until [ -S "$XDG_RUNTIME_DIR/rpn-wayland" ]; do
  sleep 0.1
  waited=$((waited + 1))
  [ $waited -lt 100 ] || fail "weston did not start: $(cat "$work/weston.log")"
done
QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=rpn-wayland timeout 60 "$app" >"$work/app.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")

# Sets win_x, win_y to where the window's top-left corner shows on the X screen, from where its
# display panel shows (waiting for it to appear).
locate_window() {
  local found tries=0
  while :; do
    found=$("$screen_tool" --find "$panel_colour" 0 0 1000 700)
    [ "$found" != none ] && break
    tries=$((tries + 1))
    [ $tries -lt 100 ] || fail "the window did not appear under weston: $(cat "$work/app.log")"
    sleep 0.1
  done
  read -r panel_x panel_y _ <<<"$found"
  win_x=$((panel_x - display_rect[0])) win_y=$((panel_y - display_rect[1]))
}

locate_window
sleep 0.5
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
