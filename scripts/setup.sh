#!/usr/bin/env bash
# Installs what building, running and testing the calculator needs on Debian 12.
# As root it installs missing packages itself; otherwise it prints the install line and stops.
# With --windows: what cross-building for Windows and testing under Wine needs instead.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config clang-format
  # engine tests and benchmarks (ICU only as a benchmark baseline)
  libgtest-dev libgmock-dev libbenchmark-dev libicu-dev
  # the application
  qt6-base-dev libgl-dev libx11-dev libxcb1-dev libxcb-shape0-dev libxcb-xfixes0-dev fonts-dejavu-core
  # end-to-end tests in a real X server
  xvfb xserver-xephyr openbox xdotool x11-utils x11-xserver-utils xcompmgr procps
  # the Debian package: its Depends line, and the check of its desktop entry
  dpkg-dev desktop-file-utils
)
if [ "${1:-}" = "--windows" ]; then
  packages=(
    # cross build for Windows x64 (posix threads), Qt's host tools, packing the zip
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    qt6-base-dev libgtest-dev xz-utils zip unzip
    # the Windows programs under Wine, with Wine's fonts, in a real X server
    wine wine64 fonts-wine xvfb openbox xdotool x11-utils
    # scripts/update-icon.sh
    librsvg2-bin icoutils
  )
fi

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
