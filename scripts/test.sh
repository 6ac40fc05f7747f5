#!/usr/bin/env bash
# Sets up, builds and runs every test: the full build with warnings as errors, then the engine
# again under AddressSanitizer and UndefinedBehaviorSanitizer with its fuzzers.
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
cmake -S . -B build-sanitize -G Ninja "${compiler[@]}" -DCMAKE_BUILD_TYPE=Debug -DRPN_ENGINE_ONLY=ON \
  -DRPN_SANITIZE=ON -DRPN_FUZZ="$fuzz" -DRPN_BENCH=OFF -DRPN_WARNINGS_AS_ERRORS=ON
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
