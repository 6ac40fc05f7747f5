#!/usr/bin/env bash
# The MSI and the setup program on one machine, in a fresh Wine prefix: each, run silently, finds
# the product installed by the other, says so and stops with a non-zero status, leaving that
# installation as it was, so that the list of installed apps never holds two "RPN Calculator"
# entries, one of which would remove the files the other's entry points at.
# Usage: cross_installer_test.sh MSI SETUP.exe E2E_TOOLS_DIR (the Linux build's end-to-end tools)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/lib.sh
source "$here/../e2e/lib.sh"
# shellcheck source=scripts/lib/wine.sh
source "$here/../../scripts/lib/wine.sh"
usage="usage: $0 MSI SETUP.exe E2E_TOOLS_DIR"
msi=$(realpath "${1:?$usage}")
setup=$(realpath "${2:?$usage}")
use_e2e_tools "${3:?$usage}"
for tool in wine msiinfo; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup.sh --windows installs it)"
done

# shellcheck source=tests/windows/installer_lib.sh
source "$here/installer_lib.sh"

key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\RPN Calculator'
setup_entry() { reg_query "$key" /v DisplayName | grep -c 'DisplayName *REG_SZ *RPN Calculator$' || true; }
# Every installed file with its size and time, to see that a refused install changed none.
installed_state() { (cd "$install_dir" && find . -type f -printf '%P %s %T@\n' | sort); }

# ---- installed by the MSI, then the setup program ----------------------------------------------
wine msiexec /i "$msi" /qn || fail "installing the MSI failed"
wineserver -w
state=$(installed_state)
status=0
wine "$setup" /S >"$work/setup.log" 2>&1 || status=$?
wineserver -w
[ "$status" -eq 4 ] || fail "the setup program over the MSI's installation ended with status $status, expected 4"
grep -qF "RPN Calculator is already installed from its Windows Installer package (MSI)." "$work/setup.log" ||
  fail "the setup program stopped without saying why: $(cat "$work/setup.log")"
apps=$(installed_apps)
[ "$apps" -eq 1 ] || fail "the installed apps list RPN Calculator $apps times: $(wine uninstaller --list 2>&1 | tr -d '\r')"
[ "$(setup_entry)" -eq 0 ] || fail "the setup program made its entry beside the MSI's"
[ "$(installed_state)" = "$state" ] || fail "the setup program changed the MSI's files"
echo "the setup program found the MSI's installation, said so and stopped with status 4, changing nothing"
wine msiexec /x "$msi" /qn || fail "uninstalling the MSI failed"
wineserver -w
[ "$(installed_apps)" -eq 0 ] || fail "the MSI's uninstall left an entry"

# ---- installed by the setup program, then the MSI ----------------------------------------------
wine "$setup" /S || fail "installing with the setup program failed"
wineserver -w
state=$(installed_state)
status=0
wine msiexec /i "$msi" /qn /l*v "$(winepath -w "$work/msi.log")" || status=$?
wineserver -w
# 1603, a fatal error, of which a Linux process status keeps the low byte.
[ "$status" -eq $((1603 % 256)) ] || fail "the MSI over the setup program's installation ended with status $status, expected 1603"
# Windows Installer shows the launch condition's message, or writes it to the log when quiet; Wine's
# log leaves it out, so the log shows the setup program's installation found and the package the
# message that goes with it.
grep -aq '^Property(S): SETUP_INSTALLED = .*uninstall.exe' "$work/msi.log" ||
  fail "the MSI's log does not show the setup program's installation found"
msiinfo export "$msi" LaunchCondition | tr -d '\r' |
  grep -qx $'Installed OR NOT SETUP_INSTALLED\tRPN Calculator is already installed by its setup program. .*' ||
  fail "the MSI has no message for the setup program's installation"
apps=$(installed_apps)
[ "$apps" -eq 1 ] || fail "the installed apps list RPN Calculator $apps times: $(wine uninstaller --list 2>&1 | tr -d '\r')"
[ "$(setup_entry)" -eq 1 ] || fail "the refused MSI removed the setup program's entry"
[ "$(installed_state)" = "$state" ] || fail "the refused MSI changed the setup program's files"
echo "the MSI found the setup program's installation and stopped with status 1603, changing nothing"
