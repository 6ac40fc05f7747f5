# Shared by the end-to-end tests that tap keys: where the keys and the display lie (from
# calculator_layout, the real screen laid out offscreen), taps by label, and reading the display by
# comparing its screen region. Source after lib.sh, with layout_tool and digest_tool set, once the
# window is up and read_geometry has run.

# Fills key_x, key_y (by label) and display_rect (x y w h), relative to the window.
declare -A key_x key_y
read_layout() {
  "$layout_tool" >"$work/layout" 2>"$work/layout.log" || fail "calculator_layout failed: $(cat "$work/layout.log")"
  local kind a b c d
  while read -r kind a b c d; do
    case $kind in
      window) [ "$a $b" = "$win_w $win_h" ] || fail "the window is ${win_w}x$win_h, the laid-out screen ${a}x$b" ;;
      display) display_rect=("$a" "$b" "$c" "$d") ;;
      key) key_x[$a]=$b key_y[$a]=$c ;;
    esac
  done <"$work/layout"
  [ "${#key_x[@]}" -eq 22 ] || fail "expected 22 keys, the layout lists ${#key_x[@]}"
  [ "${#display_rect[@]}" -eq 4 ] || fail "the layout lists no display"
}

# Clicks each key in turn, by its label. A key clicked twice in a row gets a double click.
tap() {
  local label
  for label in "$@"; do
    [ -n "${key_x[$label]:-}" ] || fail "no key labelled $label"
    xdotool mousemove $((win_x + key_x[$label])) $((win_y + key_y[$label])) click 1
    sleep 0.08
  done
}

# The digest of the display region once it has stopped changing.
display_digest() {
  local previous="" current tries=0
  while true; do
    sleep 0.15
    current=$("$digest_tool" $((win_x + display_rect[0])) $((win_y + display_rect[1])) \
      "${display_rect[2]}" "${display_rect[3]}") || fail "cannot read the screen"
    [ "$current" = "$previous" ] && break
    previous=$current
    tries=$((tries + 1))
    [ $tries -lt 40 ] || fail "the display did not settle"
  done
  echo "$current"
}

# Taps a sequence (labels separated by spaces) and prints the display's digest afterwards.
shows_after() {
  # shellcheck disable=SC2086 # the labels are words
  tap $1
  display_digest
}

expect_same() { [ "$2" = "$3" ] || fail "$1: the display differs"; echo "same display: $1"; }
expect_differ() { [ "$2" != "$3" ] || fail "$1: the display is the same"; echo "different display: $1"; }
