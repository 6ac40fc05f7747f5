#!/usr/bin/env bash
# Sets up, builds and starts the calculator (an optimised build of its own, apart from the tests').
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DRPN_BENCH=OFF
cmake --build build-release --target rpn-calculator
exec build-release/src/rpn-calculator
