#!/usr/bin/env bash
# Installs what building, running and testing the calculator needs on Debian 12: the only place
# the scripts install packages. As root it installs missing packages itself; otherwise it prints
# the install line and stops.
# Usage: setup.sh [--windows] [--bench] [--qt-windows]
#   --windows     also what cross-building for Windows and testing under Wine needs
#   --bench       also what bench/startup.sh measures against and with
#   --qt-windows  also what scripts/build-qt-windows.sh needs to build Qt for Windows
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config clang-format
  # engine tests and benchmarks (ICU only as a benchmark baseline)
  libgtest-dev libgmock-dev libbenchmark-dev libicu-dev
  # the application
  qt6-base-dev libgl-dev libx11-dev libxcb1-dev libxcb-shape0-dev libxcb-xfixes0-dev fonts-dejavu-core
  # end-to-end tests in a real X server
  xvfb xserver-xephyr openbox xdotool x11-utils x11-xserver-utils xcompmgr procps wmctrl
  # the program as a Wayland client, under weston inside Xvfb
  weston qt6-wayland
  # the program traced with and without a session bus (dbus-x11's dbus-launch is what a bus-less
  # X session would autolaunch)
  strace dbus dbus-x11
  # the display's screen-reader events, recorded with the accessibility bus running; the real
  # screen reader (Orca, speaking through speech-dispatcher into libao's null sink) and the AT-SPI
  # client that presses keys and reads the display
  at-spi2-core orca speech-dispatcher libao4 python3-gi gir1.2-atspi-2.0
  # the Debian package: its Depends line, the check of its desktop entry, its lint and metadata
  dpkg-dev desktop-file-utils lintian appstream
  # the check of every shell script
  shellcheck
)
windows=(
  # cross build for Windows x64 (posix threads), packing the zip
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 xz-utils zip unzip
  # the Windows programs under Wine, with Wine's fonts
  wine wine64 fonts-wine
  # the installers (wixl, msiinfo and msibuild; makensis; faketime, which dates the MSI), signing
  # them (osslsigncode, openssl for the test's certificate), the checks of the program's resources
  # (wrestool, python3), what differs between two builds (diffoscope), the installer's screenshots
  wixl msitools nsis faketime osslsigncode openssl icoutils python3 diffoscope imagemagick
  # scripts/update-icon.sh
  librsvg2-bin
)
qt_windows=(
  # scripts/build-qt-windows.sh: Qt's sources cross-built with mingw-w64 and Qt's host tools
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools qt6-base-dev-tools perl xz-utils
)
bench=(
  # the other programs measured: xcalc and galculator
  x11-apps galculator
  # a desktop session: its bus and the accessibility bus on it
  dbus at-spi2-core
  # the start-up probe
  libxdamage-dev
)
for group in "$@"; do
  case $group in
    --windows) packages+=("${windows[@]}") ;;
    --bench) packages+=("${bench[@]}") ;;
    --qt-windows) packages+=("${qt_windows[@]}") ;;
    *) echo "usage: $0 [--windows] [--bench] [--qt-windows]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
