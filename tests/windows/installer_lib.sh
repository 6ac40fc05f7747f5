# shellcheck shell=bash
# Shared by the installer tests: a private X server with a window manager and a fresh Wine prefix
# in the test's folder, where a per-user install lands in it, what the list of installed apps
# shows, and a record of the prefix's files and registry to compare before and after. Sourced
# after tests/e2e/lib.sh and scripts/lib/wine.sh.
# shellcheck disable=SC2034,SC2154 # names the tests and tests/e2e/lib.sh share

# Wine's processes, the installers among them, find the display when they start.
start_x_server
start_window_manager
unset WINEPATH
# Wine turns Start-menu shortcuts into desktop entries and icons under HOME: keep those in here.
export HOME="$work/home" XDG_DATA_HOME="$work/home/share" XDG_CONFIG_HOME="$work/home/config"
mkdir -p "$HOME"
use_wine_prefix "$work/prefix"
trap 'wineserver -k 2>/dev/null || true; cleanup' EXIT

windows_folder() { winepath -u "$(wine cmd /c "echo %$1%" | tr -d '\r')"; }
install_dir="$(windows_folder LOCALAPPDATA)/Programs/RPN Calculator"
shortcut="$(windows_folder APPDATA)/Microsoft/Windows/Start Menu/Programs/RPN Calculator.lnk"
exe_windows_path="$(winepath -w "$install_dir")\\rpn-calculator.exe"

# The files an installation holds, besides its uninstaller.
installed_files="LICENSE.txt Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll \
licenses/GCC-RUNTIME-LIBRARY-EXCEPTION-3.1.txt licenses/GPL-3.0.txt licenses/LGPL-3.0.txt licenses/NOTICE.txt \
licenses/qt6-base-copyright.txt licenses/winpthreads.txt platforms/qwindows.dll rpn-calculator.exe "
files_in_install_dir() { (cd "$install_dir" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' '); }

# Wine's uninstaller, started right after a wine server ended, was once seen to list nothing: a
# listing is taken only from a run that succeeded.
installed_apps() {
  local list tries
  for tries in 1 2 3; do
    list=$(wine uninstaller --list 2>/dev/null) && break
    sleep 1
  done
  tr -d '\r' <<<"$list" | grep -c '|||RPN Calculator$' || true
}

# reg_query ARGS...: what `wine reg query ARGS` prints, without carriage returns. A query that
# fails for another reason than a missing key or value (seen once, with Wine's server ending as the
# query started) is tried again.
reg_query() {
  local out status tries
  for tries in 1 2 3; do
    status=0
    out=$(wine reg query "$@" 2>"$work/reg-query.err") || status=$?
    if [ "$status" -eq 0 ]; then
      tr -d '\r' <<<"$out"
      return 0
    fi
    grep -q 'Unable to find' "$work/reg-query.err" && return 1
    sleep 1
  done
  cat "$work/reg-query.err" >&2
  return "$status"
}

# Every file under C:\ and every registry value, one per line ("[key] value"), sorted; registry
# files are read once wineserver has written them out.
snapshot() {
  wineserver -w
  (cd "$WINEPREFIX/drive_c" && find . | sort) >"$work/$1.files"
  awk '/^\[/ { key = $0; sub(/\] [0-9]+$/, "]", key); next }
       /^(#|;|WINE REGISTRY|$)/ { next }
       { print key " " $0 }' "$WINEPREFIX"/*.reg | sort >"$work/$1.registry"
}

# expect_nothing_left BEFORE AFTER [FILES_IGNORED]: no file and no registry value in snapshot AFTER
# that BEFORE lacks, bar files matching the extended regular expression FILES_IGNORED, Wine's
# record of the desktop entries it made, the device list Wine refreshes at each start, and the
# console defaults Wine writes when the first console program runs (taskkill, which closes the
# program), which Windows has from the start.
expect_nothing_left() {
  local left_files left_registry
  left_files=$(comm -13 "$work/$1.files" "$work/$2.files" | grep -vE "${3:-^$}" || true)
  left_registry=$(comm -13 "$work/$1.registry" "$work/$2.registry" |
    grep -vE '^\[Software\\\\Wine\\\\MenuFiles\]|^\[System\\\\CurrentControlSet|^\[Console\]' || true)
  [ -z "$left_files" ] || fail "the uninstall left files behind:
$left_files"
  [ -z "$left_registry" ] || fail "the uninstall left registry values behind:
$left_registry"
}

# start_installed_app: starts the installed program as its shortcut does.
start_installed_app() {
  app=(env -C "$install_dir" wine ./rpn-calculator.exe)
  first_paint_wait=1.3
  start_app
}

# expect_app_closed_by WHAT: the running program has ended, with status 0 (it was asked to close).
expect_app_closed_by() {
  local status=0
  wait_until 20 app_ended || fail "$1 left the program running"
  wait "$app_pid" || status=$?
  [ "$status" -eq 0 ] || fail "$1 ended the program with status $status instead of closing it"
  echo "$1 closed the running program (status 0)"
}

# start_portable_copy: the installed files copied to a folder of their own, outside the prefix's
# drive C:, as a user unzips the zip, and the program started from there before the installed one
# starts beside it (start_installed_app_beside_copy): an installer must leave this copy running.
calculator_windows() { xdotool search --onlyvisible --name '^RPN Calculator$' 2>/dev/null | wc -l || true; }
calculator_windows_at_least() { [ "$(calculator_windows)" -ge "$1" ]; }
start_portable_copy() {
  rm -rf "$work/portable"
  cp -r "$install_dir" "$work/portable"
  env -C "$work/portable" wine ./rpn-calculator.exe >"$work/portable.log" 2>&1 &
  portable_pid=$!
  started_pids+=("$portable_pid")
  wait_until 60 calculator_windows_at_least 1 || fail "the copy in another folder showed no window: $(cat "$work/portable.log")"
  sleep 1
}
start_installed_app_beside_copy() {
  start_installed_app
  wait_until 60 calculator_windows_at_least 2 || fail "the installed program showed no window beside the other copy"
  sleep 1
}

# expect_portable_copy_running WHAT: the copy in the other folder still runs, its window shown;
# then it is ended, as the test has no more use for it.
expect_portable_copy_running() {
  kill -0 "$portable_pid" 2>/dev/null || fail "$1 ended the copy running from another folder"
  [ "$(calculator_windows)" -ge 1 ] || fail "$1 closed the window of the copy running from another folder"
  echo "$1 left the copy running from another folder alone"
  kill "$portable_pid"
  wait "$portable_pid" 2>/dev/null || true
  wineserver -w
}
