#!/usr/bin/env bash
# Cross-builds the calculator and its tests for Windows x64 with mingw-w64, runs every test program
# under Wine, runs the real .exe under Wine on a private X server (keys, drag, the window's styles
# and system commands, minimize, close),
# checks the Windows zip from scripts/package.sh in an empty folder and a fresh Wine prefix, the
# program's manifest and version information, both installers (the MSI, and the setup program clicked
# through and silent: install, upgrade, the program running, uninstall; each refusing to install
# over the other's installation), the packages signed with a
# throwaway certificate, and a second build of the packages elsewhere, byte for byte the same.
# Ends with 0 when every test ran and passed, 77 when none failed but one was skipped (it says
# which and why), and any other status on a failure.
#
# Needs Qt 6 built for x86_64-w64-mingw32: RPN_QT_WINDOWS names its folder (holding lib/cmake/Qt6)
# or a .tar.xz of that folder, unpacked into the build folder.
#   RPN_QT_WINDOWS=/path/to/qt6.4.2-mingw-w64.tar.xz bash scripts/test-windows.sh
set -euo pipefail
[ -z "${RPN_QT_WINDOWS:-}" ] || RPN_QT_WINDOWS=$(realpath -m "$RPN_QT_WINDOWS")
cd "$(dirname "$0")/.."
root=$(pwd)
build=${RPN_WINDOWS_BUILD_DIR:-build-windows}
source scripts/lib/windows-qt.sh
source scripts/lib/wine.sh
source scripts/lib/tests.sh
bash scripts/setup.sh --windows

# Qt for Windows: used in place, or unpacked once into the build folder.
windows_configure "$build"
build=$windows_build qt=$windows_qt

# Wine: a prefix of our own, and one server kept running for all the programs.
use_wine_prefix "$build/wineprefix"
wineserver -p >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true' EXIT

jobs=$(nproc)
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 180

# The end-to-end tests place their clicks with the key layout that the Linux build prints: the
# tools of the test build (scripts/test.sh has built them already; built here when missing).
host="$root/build"
cmake --preset build >/dev/null
cmake --build --preset build -j "$jobs" --target calculator_layout x11_region_digest
wineserver -k
run_test "Windows program under Wine" bash tests/windows/wine_e2e_test.sh "$build/src/rpn-calculator.exe" \
  "$host/tests/e2e" "$qt/bin" "$build/tests/windows/window_check.exe"

# The zip: built by the packaging script, started from an empty folder in a fresh prefix.
RPN_QT_WINDOWS=$qt RPN_WINDOWS_BUILD_DIR=$build bash scripts/package.sh windows
run_test "Windows zip" bash tests/windows/zip_test.sh "$root"/dist/rpn-calculator-*-win64.zip "$host/tests/e2e"
# What Windows reads from the shipped program: its manifest and version information.
source scripts/lib/version.sh
version=$(project_version)
run_test "Windows program's manifest and version" python3 tests/windows/pe_info_test.py \
  "$build/zip-stage/rpn-calculator.exe" "$version"
# The installers, with another build of the same version (one licence file differs) and one of the
# next patch version over them, each in a fresh prefix.
IFS=. read -r major minor patch <<<"$version"
other_stage="$build/other-build-stage"
rm -rf "$other_stage"
cp -a "$build/zip-stage" "$other_stage"
echo "Another build." >>"$other_stage/licenses/NOTICE.txt"
RPN_WINDOWS_BUILD_DIR=$build RPN_WINDOWS_STAGE=$other_stage RPN_MSI_OUTPUT="$build/other-build.msi" \
  RPN_SETUP_OUTPUT="$build/other-build-setup.exe" bash scripts/package.sh installers
RPN_WINDOWS_BUILD_DIR=$build RPN_MSI_VERSION="$major.$minor.$((patch + 1))" RPN_MSI_OUTPUT="$build/upgrade-test.msi" \
  RPN_SETUP_OUTPUT="$build/upgrade-test-setup.exe" bash scripts/package.sh installers
run_test "Windows installer (MSI)" bash tests/windows/msi_test.sh "$root/dist/rpn-calculator-$version-win64.msi" \
  "$build/other-build.msi" "$build/upgrade-test.msi" "$host/tests/e2e"
run_test "Windows setup program" bash tests/windows/setup_test.sh "$root/dist/rpn-calculator-$version-win64-setup.exe" \
  "$build/other-build-setup.exe" "$build/upgrade-test-setup.exe" "$host/tests/e2e"
run_test "Windows installers together" bash tests/windows/cross_installer_test.sh \
  "$root/dist/rpn-calculator-$version-win64.msi" "$root/dist/rpn-calculator-$version-win64-setup.exe" "$host/tests/e2e"
run_test "Signed Windows packages" bash tests/windows/signing_test.sh "$build" "$host/tests/e2e"
# The release files built again elsewhere: the program compiled afresh, then packed.
# Qt comes to it as it came to the first build: from an archive it is unpacked into the build folder,
# and the linker orders the program's imported DLLs by their import libraries' paths as written.
RPN_QT_WINDOWS=$RPN_QT_WINDOWS RPN_WINDOWS_FIRST_BUILD=$build run_test "Windows packages rebuilt bit for bit" \
  bash tests/package/reproducible_test.sh windows "$root/dist"
end_tests Windows
