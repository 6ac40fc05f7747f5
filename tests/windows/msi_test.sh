#!/usr/bin/env bash
# The Windows installer in a fresh Wine prefix, run quietly as a user without administrator rights:
# it puts the program with its DLLs and licences in %LOCALAPPDATA%\Programs\RPN Calculator, a
# Start-menu shortcut to it and an entry in the list of installed apps (name, version, publisher,
# icon, folder); the installed program starts and its close button ends it with status 0;
# installing the same build again, another build of the same version or a newer version leaves one
# copy and one entry, the last; the program running from the installed folder is closed before its
# files are replaced or removed, a copy running from another folder is not; uninstalling leaves
# no file and no registry value behind (the prefix's files and registry compared with those from
# before the first install).
# Usage: msi_test.sh MSI OTHER_BUILD_MSI NEWER_MSI E2E_TOOLS_DIR
#   OTHER_BUILD_MSI: another build of the same version; NEWER_MSI: the same program packaged with a
#   higher version; the Linux build's end-to-end tools last.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/lib.sh
source "$here/../e2e/lib.sh"
# shellcheck source=scripts/lib/wine.sh
source "$here/../../scripts/lib/wine.sh"
usage="usage: $0 MSI OTHER_BUILD_MSI NEWER_MSI E2E_TOOLS_DIR"
msi=$(realpath "${1:?$usage}")
other_build=$(realpath "${2:?$usage}")
newer=$(realpath "${3:?$usage}")
use_e2e_tools "${4:?$usage}"
for tool in wine msiinfo; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup.sh --windows installs it)"
done
app_time_limit=600

# shellcheck source=tests/windows/installer_lib.sh
source "$here/installer_lib.sh"

property() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v name="$2" '$1 == name { print $2 }'; }

msiexec() {
  local status=0
  wine msiexec "$@" /qn || status=$?
  [ "$status" -eq 0 ] || fail "msiexec $* ended with status $status"
  wineserver -w
}

reg_value() { sed -n "s/^ *$1 *REG_SZ *//p"; }
# The entry in the list of installed apps, as "name|version|publisher|folder", for a product code.
# Windows keeps a per-user install's entry under HKCU, Wine under HKLM: whichever has it.
uninstall_entry() {
  local hive out
  for hive in HKCU HKLM; do
    out=$(reg_query "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1") || continue
    echo "$(reg_value DisplayName <<<"$out")|$(reg_value DisplayVersion <<<"$out")|$(reg_value Publisher <<<"$out")|$(reg_value InstallLocation <<<"$out")"
    [ -z "${show_entry:-}" ] || sed -n 's/^    /  /p' <<<"$out" >&2
    return
  done
}

snapshot before

# ---- install -----------------------------------------------------------------------------------
msiexec /i "$msi"
installed=$(files_in_install_dir)
[ "$installed" = "$installed_files" ] || fail "installed: $installed; expected: $installed_files"
[ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
shortcut_text=$(strings -a "$shortcut"; strings -a -el "$shortcut")
grep -qF "$exe_windows_path" <<<"$shortcut_text" || fail "the shortcut does not start $exe_windows_path"
version=$(property "$msi" ProductVersion)
echo "the uninstall entry:"
entry=$(show_entry=1 uninstall_entry "$(property "$msi" ProductCode)")
expected_entry="RPN Calculator|$version|RPN Calculator developers|$(winepath -w "$install_dir")\\"
[ "$entry" = "$expected_entry" ] || fail "the installed apps list '$entry', expected '$expected_entry'"
icon=$(reg_query 'HKCU\Software\Microsoft\Installer\Products' /s | reg_value ProductIcon)
if [ -z "$icon" ] || [ ! -f "$(winepath -u "$icon")" ]; then fail "the installed app has no icon ('$icon')"; fi
echo "installed: $(wc -w <<<"$installed") files, the Start-menu shortcut and the entry '$entry' with its icon"

# ---- the installed program ----------------------------------------------------------------------
start_installed_app
expect_close_exits_zero
echo "the installed program opened its window and its close button ended it with status 0"

# ---- the same version again, another build with the program running ---------------------------
msiexec /i "$msi"
[ "$(installed_apps)" -eq 1 ] || fail "installing the same build again left $(installed_apps) entries"
start_installed_app
msiexec /i "$other_build"
expect_app_closed_by "installing another build of $version"
[ "$(installed_apps)" -eq 1 ] || fail "another build of $version left $(installed_apps) entries"
[ -z "$(uninstall_entry "$(property "$msi" ProductCode)")" ] || fail "the first build of $version is still installed"
[ "$(files_in_install_dir)" = "$installed_files" ] || fail "after another build the folder holds: $(files_in_install_dir)"
echo "the same build again and then another build of $version each left one entry"

# ---- upgrade ------------------------------------------------------------------------------------
msiexec /i "$newer"
newer_version=$(property "$newer" ProductVersion)
[ "$(installed_apps)" -eq 1 ] || fail "after the upgrade the installed apps list RPN Calculator $(installed_apps) times"
[ -z "$(uninstall_entry "$(property "$msi" ProductCode)")" ] || fail "version $version is still installed"
entry=$(uninstall_entry "$(property "$newer" ProductCode)")
[ "$entry" = "RPN Calculator|$newer_version|RPN Calculator developers|$(winepath -w "$install_dir")\\" ] ||
  fail "after the upgrade the entry is '$entry'"
[ "$(files_in_install_dir)" = "$installed_files" ] || fail "after the upgrade the folder holds other files"
shortcuts=$(find "$(dirname "$shortcut")" -name 'RPN Calculator*' | wc -l)
[ "$shortcuts" -eq 1 ] || fail "after the upgrade there are $shortcuts shortcuts"
echo "installing $newer_version over $version left one copy, $newer_version"

# ---- uninstall ----------------------------------------------------------------------------------
# With a copy of the program running from another folder too, which stays open.
start_portable_copy
start_installed_app_beside_copy
# Not through msiexec above, whose wait for every Wine process would wait for the other copy.
wine msiexec /x "$newer" /qn || fail "uninstalling ended with status $?"
expect_app_closed_by "uninstalling"
expect_portable_copy_running "uninstalling"
snapshot after
# Left alone as well: Windows Installer's own folders (its package and icon caches, emptied by the
# uninstall).
expect_nothing_left before after '^\./windows/Installer$|^\./users/[^/]+/AppData/Roaming/Microsoft/Installer$'
[ "$(installed_apps)" -eq 0 ] || fail "the installed apps still list RPN Calculator"
echo "the uninstall with the program running left no file and no registry value behind"
