#!/usr/bin/env bash
# The setup program in a fresh Wine prefix, clicked through as a user does and run silently (/S):
# its welcome, licence, progress and finish pages, whose "Start RPN Calculator" starts the
# installed program; the files, the Start-menu shortcut and the one entry in the list of installed
# apps with its icon, folder and size. With the program running, setup asks first: Cancel leaves
# the program and the installation as they were, OK (what a silent run chooses) closes the program
# and goes on. Installing the same build, another build of the same version, or a newer version
# leaves one entry; an older version is refused, saying why. The entry's quiet uninstall command
# returns when the uninstall is over, having closed the program running from the installed folder
# but not a copy running from another; it, and the uninstall through the pages, leave no file and
# no registry value behind.
# Usage: setup_test.sh SETUP.exe OTHER_BUILD_SETUP.exe NEWER_SETUP.exe E2E_TOOLS_DIR
#   OTHER_BUILD_SETUP: another build of the same version; NEWER_SETUP: of a higher version; the
#   Linux build's end-to-end tools. RPN_SCREENSHOTS, when set, names a folder for the pages' images.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/lib.sh
source "$here/../e2e/lib.sh"
# shellcheck source=scripts/lib/wine.sh
source "$here/../../scripts/lib/wine.sh"
usage="usage: $0 SETUP.exe OTHER_BUILD_SETUP.exe NEWER_SETUP.exe E2E_TOOLS_DIR"
setup=$(realpath "${1:?$usage}")
other_build=$(realpath "${2:?$usage}")
newer=$(realpath "${3:?$usage}")
use_e2e_tools "${4:?$usage}"
command -v wine >/dev/null || skip "wine is not installed (scripts/setup.sh --windows installs it)"
if [ -n "${RPN_SCREENSHOTS:-}" ]; then command -v import >/dev/null || skip "import is not installed (imagemagick)"; fi
app_time_limit=600

# shellcheck source=tests/windows/installer_lib.sh
source "$here/installer_lib.sh"

key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\RPN Calculator'
entry_value() { reg_query "$key" /v "$1" | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"; }
version_of() { strings -a -el "$1" | grep -m1 -A1 -x ProductVersion | tail -n1; }

shot() { [ -z "${RPN_SCREENSHOTS:-}" ] || import -window root "$RPN_SCREENSHOTS/$1.png"; }
# The setup program's or uninstaller's window (the first one titled TITLE, which some pages end with a
# space), activated, in $page.
setup_window() { page=$(xdotool search --onlyvisible --name "^$1 *\$" 2>/dev/null | head -n1) || true; [ -n "$page" ]; }
wait_for_page() {
  wait_until 90 setup_window "$1" || fail "no window titled '$1'"
  xdotool windowactivate --sync "$page" 2>/dev/null || true
  sleep "${2:-1}"
}
press() { xdotool key "$1"; }
setup_ended() { ! kill -0 "$setup_pid" 2>/dev/null; }
run_setup() {
  wine "$@" >"$work/setup.log" 2>&1 &
  setup_pid=$!
  started_pids+=("$setup_pid")
}
# silent PROGRAM [ARG...]: runs an installer or uninstaller with /S and prints its status.
silent() { local status=0; wine "$@" /S >"$work/setup.log" 2>&1 || status=$?; echo "$status"; }

snapshot before

# ---- clicked through ------------------------------------------------------------------------
version=$(version_of "$setup")
run_setup "$setup"
wait_for_page "RPN Calculator Setup" 2
shot 1-welcome
press Return
wait_for_page "RPN Calculator Setup"
shot 2-licence
press Return # I Agree
sleep 0.5
shot 3-progress
wait_until 60 test -f "$install_dir/uninstall.exe" || fail "setup installed nothing"
entry_written() { [ "$(entry_value DisplayVersion)" = "$version" ]; }
wait_until 30 entry_written || fail "setup made no entry in the list of installed apps"
sleep 2
shot 4-finish
press Return # Finish, with "Start RPN Calculator" ticked
wait_until 20 setup_ended || fail "the finish page did not close"
calculator_shown() { window=$(xdotool search --onlyvisible --name '^RPN Calculator$' 2>/dev/null | head -n1) || true; [ -n "$window" ]; }
wait_until 30 calculator_shown || fail "\"Start RPN Calculator\" on the finish page started no program"
sleep 1.3
shot 5-started
read_geometry
click_at "$(close_x)" "$(buttons_y)"
calculator_gone() { ! calculator_shown; }
wait_until 20 calculator_gone || fail "the started program did not close"
wineserver -w
echo "clicked through welcome, licence, progress and finish; the finish page started the program"

[ "$(files_in_install_dir)" = "${installed_files}uninstall.exe " ] || fail "installed: $(files_in_install_dir)"
[ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
grep -qF "$exe_windows_path" <<<"$(strings -a "$shortcut"; strings -a -el "$shortcut")" ||
  fail "the shortcut does not start $exe_windows_path"
install_windows_path=$(winepath -w "$install_dir")
size=$(du -sk "$install_dir" | cut -f1)
estimated=$(($(entry_value EstimatedSize)))
for expected in "DisplayName=RPN Calculator" "DisplayVersion=$version" "Publisher=RPN Calculator developers" \
  "DisplayIcon=$exe_windows_path,0" "InstallLocation=$install_windows_path" \
  "UninstallString=\"$install_windows_path\\uninstall.exe\"" "QuietUninstallString=\"$install_windows_path\\uninstall.exe\" /S _?=$install_windows_path"; do
  got=$(entry_value "${expected%%=*}")
  [ "$got" = "${expected#*=}" ] || fail "the entry's ${expected%%=*} is '$got', expected '${expected#*=}'"
done
# Windows counts the size in KiB; du counts whole blocks, a little more.
if [ "$estimated" -lt $((size * 9 / 10)) ] || [ "$estimated" -gt "$size" ]; then
  fail "the entry's EstimatedSize is $estimated KiB, the folder takes $size KiB"
fi
[ "$(installed_apps)" -eq 1 ] || fail "the installed apps list RPN Calculator $(installed_apps) times"
echo "the uninstall entry:"
reg_query "$key" | sed -n 's/^    /  /p'

# ---- the program running ----------------------------------------------------------------------
start_installed_app
cp "$install_dir/rpn-calculator.exe" "$work/installed.exe"
run_setup "$setup"
wait_for_page "RPN Calculator Setup"
press Return
wait_for_page "RPN Calculator Setup"
press Return # I Agree: setup finds the program running and asks
sleep 2
shot 6-running
press Escape # Cancel
sleep 2
app_ended && fail "Cancel closed the program"
press Return
wait_until 20 setup_ended || { press Return; wait_until 10 setup_ended; } || fail "setup did not end after Cancel"
cmp -s "$install_dir/rpn-calculator.exe" "$work/installed.exe" || fail "Cancel changed the installed program"
echo "with the program running, setup asked, and Cancel left the program running and the installation alone"

status=$(silent "$setup")
[ "$status" -eq 0 ] || fail "a silent install over the running program ended with status $status"
expect_app_closed_by "a silent install of the same build"
[ "$(installed_apps)" -eq 1 ] || fail "reinstalling the same build left $(installed_apps) entries"
[ "$(files_in_install_dir)" = "${installed_files}uninstall.exe " ] || fail "after reinstalling: $(files_in_install_dir)"
# Nothing of the new installation is left to be deleted at the next start by the old uninstaller.
if reg_query 'HKLM\System\CurrentControlSet\Control\Session Manager' /v PendingFileRenameOperations >/dev/null; then
  fail "reinstalling left files to be deleted at the next start"
fi

# ---- other builds and versions ------------------------------------------------------------------
status=$(silent "$other_build")
[ "$status" -eq 0 ] || fail "installing another build of $version ended with status $status"
[ "$(installed_apps)" -eq 1 ] || fail "another build of $version left $(installed_apps) entries"
newer_version=$(version_of "$newer")
status=$(silent "$newer")
[ "$status" -eq 0 ] || fail "installing $newer_version ended with status $status"
[ "$(installed_apps)" -eq 1 ] || fail "installing $newer_version left $(installed_apps) entries"
entry_version=$(entry_value DisplayVersion) || true
[ "$entry_version" = "$newer_version" ] || fail "after the upgrade the entry says '$entry_version'"
[ "$(files_in_install_dir)" = "${installed_files}uninstall.exe " ] || fail "after the upgrade: $(files_in_install_dir)"
status=$(silent "$setup")
[ "$status" -ne 0 ] || fail "installing $version over $newer_version succeeded"
[ "$(entry_value DisplayVersion)" = "$newer_version" ] || fail "the refused downgrade changed the entry"
grep -qF "A newer version of RPN Calculator ($newer_version) is already installed." "$work/setup.log" ||
  fail "the refused downgrade wrote no reason: $(cat "$work/setup.log")"
echo "another build of $version and then $newer_version each left one entry; $version over $newer_version was refused (status $status)"

# ---- uninstall ----------------------------------------------------------------------------------
# The quiet uninstall command as the entry gives it, run as a deployment script runs it: from a
# batch file, which waits for the program it starts. When it returns the uninstall is over: the
# installed program closed, no folder, no entry; another copy of the program, started from
# another folder, still runs.
start_portable_copy
start_installed_app_beside_copy
printf '%s\r\nexit /b %%errorlevel%%\r\n' "$(entry_value QuietUninstallString)" >"$work/uninstall.cmd"
status=0
wine cmd /c "$(winepath -w "$work/uninstall.cmd")" >"$work/setup.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the quiet uninstall ended with status $status"
# Windows lets the uninstaller move its own file out of the folder as it ends; Wine refuses to
# rename a running program, so there it is left for the next start, when the folder goes too.
left=$(if [ -e "$install_dir" ]; then files_in_install_dir; fi)
[ -z "$left" ] || [ "$left" = "uninstall.exe " ] || fail "the quiet uninstall returned before it removed: $left"
[ -z "$(entry_value DisplayName)" ] || fail "the quiet uninstall returned before it removed the entry"
wait_until 2 app_ended || fail "the quiet uninstall returned with the installed program still running"
expect_app_closed_by "the quiet uninstall"
expect_portable_copy_running "the quiet uninstall"
wineboot -r
wineserver -w
[ ! -e "$install_dir" ] || fail "after a restart the folder is still there: $(files_in_install_dir)"
snapshot silent-uninstall
# An uninstaller leaves a copy of itself in the user's temporary folder, which Windows cleans up, as
# every NSIS uninstaller does: run by its quiet command, the file moved out of the folder; run by
# its pages, the copy it runs from.
temp_copy='^\./users/[^/]+/(AppData/Local/)?Temp/(~nsu[^/]*\.tmp(/Un[^/]*\.exe)?|ns[^/]*\.tmp)$'
expect_nothing_left before silent-uninstall "$temp_copy"
[ "$(installed_apps)" -eq 0 ] || fail "the installed apps still list RPN Calculator"
echo "the quiet uninstall returned 0 when done: the program closed, nothing left behind"

[ "$(silent "$setup")" -eq 0 ] || fail "installing again after the uninstall failed"
run_setup "$install_dir/uninstall.exe"
wait_for_page "RPN Calculator Uninstall" 2
shot 7-uninstall
press Return # Uninstall
wait_until 60 test ! -e "$install_dir" || fail "the uninstaller's pages removed nothing"
sleep 1
shot 8-uninstalled
press Return # Close
wineserver -w
snapshot uninstall
expect_nothing_left before uninstall "$temp_copy"
echo "uninstalling through its pages left no file and no registry value behind"
