#!/usr/bin/env bash
# Sets up, builds and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
if [ ! -f src/main.cpp ]; then
  cmake --build build
  echo "The window does not exist yet: built the engine and its driver (build/tests/engine_driver)."
  exit 0
fi
cmake --build build --target rpn-calculator
exec build/src/rpn-calculator
