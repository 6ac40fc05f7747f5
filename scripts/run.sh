#!/usr/bin/env bash
# Sets up, builds and starts the calculator (an optimised build of its own, apart from the tests').
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset build-release
cmake --build --preset build-release --target rpn-calculator
exec build-release/src/rpn-calculator
