#!/usr/bin/env bash
# The Debian package, unpacked into a scratch root (nothing is installed on the machine): its
# control fields, exactly the files it should hold, a valid desktop entry that names the installed
# binary and icon, and the installed binary showing its window in a private X server and closing.
# Usage: deb_test.sh PACKAGE.deb E2E_TOOLS_DIR (the end-to-end tools)
source "$(dirname "$0")/../e2e/lib.sh"
usage="usage: $0 PACKAGE.deb E2E_TOOLS_DIR"
deb=$(realpath "${1:?$usage}")
use_e2e_tools "${2:?$usage}"
command -v desktop-file-validate >/dev/null ||
  skip "desktop-file-validate is not installed (scripts/setup.sh installs it)"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = rpn-calculator ] || fail "the package is named '$(field Package)'"
expected_name="rpn-calculator_$(field Version)_$(field Architecture).deb"
[ "$(basename "$deb")" = "$expected_name" ] || fail "the file is $(basename "$deb"), expected $expected_name"
for name in Maintainer Section Description; do
  [ -n "$(field "$name")" ] || fail "the control file has no $name"
done
depends=$(field Depends)
echo "Depends: $depends"
# From the libraries the binary links: Qt's widgets and the C and C++ runtimes at least.
depended=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
  grep -qxF "$library" <<<"$depended" || fail "Depends does not name $library"
done

root="$work/root"
dpkg-deb --extract "$deb" "$root"
files=$(cd "$root" && find . -type f -o -type l | sort)
expected_files="./usr/bin/rpn-calculator
./usr/share/applications/rpn-calculator.desktop
./usr/share/doc/rpn-calculator/changelog.gz
./usr/share/doc/rpn-calculator/copyright
./usr/share/icons/hicolor/scalable/apps/rpn-calculator.svg
./usr/share/man/man1/rpn-calculator.1.gz
./usr/share/metainfo/io.github.rpn_calculator.RPNCalculator.metainfo.xml"
# Lintian overrides come only with the placeholder maintainer, whose address has no mail host.
if [[ $(field Maintainer) == *@localhost\> ]]; then
  expected_files=$(sort <<<"$expected_files
./usr/share/lintian/overrides/rpn-calculator")
fi
[ "$files" = "$expected_files" ] || fail "the package holds:
$files
expected:
$expected_files"
[ -x "$root/usr/bin/rpn-calculator" ] || fail "the binary is not executable"

entry="$root/usr/share/applications/rpn-calculator.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the desktop entry"
grep -qx 'Exec=rpn-calculator' "$entry" || fail "the desktop entry does not start the installed binary"
grep -qx 'Icon=rpn-calculator' "$entry" || fail "the desktop entry does not name the installed icon"
echo "package fields, files and desktop entry are right"

app=("$root/usr/bin/rpn-calculator")
start_x_server
start_app
echo "the installed binary shows its window"
expect_close_exits_zero
