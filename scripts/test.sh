#!/usr/bin/env bash
# Sets up, builds and runs every test: the full build with warnings as errors; the whole program
# again under AddressSanitizer and UndefinedBehaviorSanitizer (with clang, and its fuzzers); then the
# Debian package, built, unpacked and started.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRPN_WARNINGS_AS_ERRORS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

fuzz=OFF
compiler=()
if command -v clang++ >/dev/null; then
  fuzz=ON
  compiler=(-DCMAKE_CXX_COMPILER=clang++)
fi
cmake -S . -B build-sanitize -G Ninja "${compiler[@]}" -DCMAKE_BUILD_TYPE=Debug -DRPN_ENGINE_ONLY=OFF \
  -DRPN_SANITIZE=ON -DRPN_FUZZ="$fuzz" -DRPN_BENCH=OFF -DRPN_WARNINGS_AS_ERRORS=ON
cmake --build build-sanitize -j "$jobs"
# libdbus keeps memory it never frees once a session bus has been looked for; with the bus
# disabled, the leak checker sees only what the program and Qt allocate.
export DBUS_SESSION_BUS_ADDRESS=disabled:
# The fuzzers after the rest, so that they do not slow the end-to-end tests down.
ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -LE fuzz
ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -L fuzz
unset DBUS_SESSION_BUS_ADDRESS

bash scripts/package.sh deb
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-package/CMakeCache.txt)
bash tests/package/deb_test.sh "dist/rpn-calculator_${version}_$(dpkg --print-architecture).deb" \
  build/tests/e2e/x11_region_digest build/tests/e2e/calculator_layout
bash tests/package/lint_test.sh "dist/rpn-calculator_${version}_$(dpkg --print-architecture).deb"
