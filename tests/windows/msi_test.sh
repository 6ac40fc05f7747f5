#!/usr/bin/env bash
# The Windows installer in a fresh Wine prefix, run quietly as a user without administrator rights:
# it puts the program with its DLLs and licences in %LOCALAPPDATA%\Programs\RPN Calculator, a
# Start-menu shortcut to it and an entry in the list of installed apps (name, version, publisher,
# icon); the installed program starts and its close button ends it with status 0; installing a
# newer version leaves one copy, the newer; uninstalling leaves no file and no registry value
# behind (the prefix's files and registry compared with those from before the first install).
# Usage: msi_test.sh MSI NEWER_MSI E2E_TOOLS_DIR
#   NEWER_MSI: the same program packaged with a higher version; the Linux build's end-to-end tools last.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/lib.sh
source "$here/../e2e/lib.sh"
# shellcheck source=scripts/lib/wine.sh
source "$here/../../scripts/lib/wine.sh"
usage="usage: $0 MSI NEWER_MSI E2E_TOOLS_DIR"
msi=$(realpath "${1:?$usage}")
newer=$(realpath "${2:?$usage}")
use_e2e_tools "${3:?$usage}"
for tool in wine msiinfo; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup.sh --windows installs it)"
done

unset WINEPATH
# Wine turns Start-menu shortcuts into desktop entries and icons under HOME: keep those in here.
export HOME="$work/home" XDG_DATA_HOME="$work/home/share" XDG_CONFIG_HOME="$work/home/config"
mkdir -p "$HOME"
use_wine_prefix "$work/prefix"
trap 'wineserver -k 2>/dev/null || true; cleanup' EXIT

property() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v name="$2" '$1 == name { print $2 }'; }
windows_folder() { winepath -u "$(wine cmd /c "echo %$1%" | tr -d '\r')"; }
install_dir="$(windows_folder LOCALAPPDATA)/Programs/RPN Calculator"
shortcut="$(windows_folder APPDATA)/Microsoft/Windows/Start Menu/Programs/RPN Calculator.lnk"
exe_windows_path="$(winepath -w "$install_dir")\\rpn-calculator.exe"

# Every file under C:\ and every registry value, one per line ("[key] value"), sorted; registry
# files are read once wineserver has written them out.
snapshot() {
  wineserver -w
  (cd "$WINEPREFIX/drive_c" && find . | sort) >"$work/$1.files"
  awk '/^\[/ { key = $0; sub(/\] [0-9]+$/, "]", key); next }
       /^(#|;|WINE REGISTRY|$)/ { next }
       { print key " " $0 }' "$WINEPREFIX"/*.reg | sort >"$work/$1.registry"
}

msiexec() {
  local status=0
  wine msiexec "$@" /qn || status=$?
  [ "$status" -eq 0 ] || fail "msiexec $* ended with status $status"
  wineserver -w
}

reg_value() { sed -n "s/^ *$1 *REG_SZ *//p"; }
# The entry in the list of installed apps, as "name|version|publisher", for a product code. Windows
# keeps a per-user install's entry under HKCU, Wine under HKLM: whichever has it.
uninstall_entry() {
  local hive out
  for hive in HKCU HKLM; do
    out=$(wine reg query "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1" 2>/dev/null | tr -d '\r') || continue
    echo "$(reg_value DisplayName <<<"$out")|$(reg_value DisplayVersion <<<"$out")|$(reg_value Publisher <<<"$out")"
    return
  done
}
installed_apps() { wine uninstaller --list 2>/dev/null | tr -d '\r' | grep -c '|||RPN Calculator$' || true; }

snapshot before

# ---- install -----------------------------------------------------------------------------------
msiexec /i "$msi"
installed=$(cd "$install_dir" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')
expected="LICENSE.txt Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll \
licenses/GCC-RUNTIME-LIBRARY-EXCEPTION-3.1.txt licenses/GPL-3.0.txt licenses/LGPL-3.0.txt licenses/NOTICE.txt \
licenses/qt6-base-copyright.txt licenses/winpthreads.txt platforms/qwindows.dll rpn-calculator.exe "
[ "$installed" = "$expected" ] || fail "installed: $installed; expected: $expected"
[ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
shortcut_text=$(strings -a "$shortcut"; strings -a -el "$shortcut")
grep -qF "$exe_windows_path" <<<"$shortcut_text" || fail "the shortcut does not start $exe_windows_path"
version=$(property "$msi" ProductVersion)
entry=$(uninstall_entry "$(property "$msi" ProductCode)")
[ "$entry" = "RPN Calculator|$version|RPN Calculator developers" ] ||
  fail "the installed apps list '$entry', expected 'RPN Calculator|$version|RPN Calculator developers'"
icon=$(wine reg query 'HKCU\Software\Microsoft\Installer\Products' /s 2>/dev/null | tr -d '\r' | reg_value ProductIcon)
if [ -z "$icon" ] || [ ! -f "$(winepath -u "$icon")" ]; then fail "the installed app has no icon ('$icon')"; fi
echo "installed: $(wc -w <<<"$installed") files, the Start-menu shortcut and the entry '$entry' with its icon"

# ---- the installed program ----------------------------------------------------------------------
app=(env -C "$install_dir" wine ./rpn-calculator.exe)
first_paint_wait=1.3
start_x_server
start_window_manager
start_app
expect_close_exits_zero
echo "the installed program opened its window and its close button ended it with status 0"

# ---- upgrade ------------------------------------------------------------------------------------
msiexec /i "$newer"
newer_version=$(property "$newer" ProductVersion)
[ "$(installed_apps)" -eq 1 ] || fail "after the upgrade the installed apps list RPN Calculator $(installed_apps) times"
[ -z "$(uninstall_entry "$(property "$msi" ProductCode)")" ] || fail "version $version is still installed"
entry=$(uninstall_entry "$(property "$newer" ProductCode)")
[ "$entry" = "RPN Calculator|$newer_version|RPN Calculator developers" ] || fail "after the upgrade the entry is '$entry'"
[ "$(cd "$install_dir" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')" = "$expected" ] ||
  fail "after the upgrade the folder holds other files"
shortcuts=$(find "$(dirname "$shortcut")" -name 'RPN Calculator*' | wc -l)
[ "$shortcuts" -eq 1 ] || fail "after the upgrade there are $shortcuts shortcuts"
echo "installing $newer_version over $version left one copy, $newer_version"

# ---- uninstall ----------------------------------------------------------------------------------
msiexec /x "$newer"
snapshot after
# Left alone: Windows Installer's own folders (its package and icon caches, emptied by the
# uninstall), Wine's record of the desktop entries it made, and the device list Wine refreshes
# at each start.
left_files=$(comm -13 "$work/before.files" "$work/after.files" |
  grep -vE '^\./windows/Installer$|^\./users/[^/]+/AppData/Roaming/Microsoft/Installer$' || true)
left_registry=$(comm -13 "$work/before.registry" "$work/after.registry" |
  grep -vE '^\[Software\\\\Wine\\\\MenuFiles\]|^\[System\\\\CurrentControlSet' || true)
[ -z "$left_files" ] || fail "the uninstall left files behind:
$left_files"
[ -z "$left_registry" ] || fail "the uninstall left registry values behind:
$left_registry"
[ "$(installed_apps)" -eq 0 ] || fail "the installed apps still list RPN Calculator"
echo "the uninstall left no file and no registry value behind"
