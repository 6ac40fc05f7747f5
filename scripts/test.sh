#!/usr/bin/env bash
# Sets up, builds and runs every test: the engine alone, without Qt; the full build with warnings
# as errors; the whole program again under AddressSanitizer and UndefinedBehaviorSanitizer (with
# clang, and its fuzzers); then the Debian package, built, unpacked, started, and built a second
# time elsewhere to the same bytes. The build folders and their settings are the presets of the
# same names in CMakePresets.json. Ends with 0 when every test ran and passed, 77 when none failed
# but the package's test was skipped (it says why).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/tests.sh
bash scripts/setup.sh
jobs=$(nproc)

# The engine alone, without Qt, as a front end of its own would build it.
stage "engine alone (build-engine)"
cmake --preset build-engine
cmake --build --preset build-engine -j "$jobs"
ctest --preset build-engine -j "$jobs"

stage "build (build)"
cmake --preset build
cmake --build --preset build -j "$jobs"
stage "tests (build)"
ctest --preset build -j "$jobs"

stage "build (build-sanitize)"
cmake --preset build-sanitize
cmake --build --preset build-sanitize -j "$jobs"
stage "tests but fuzzers (build-sanitize)"
# The fuzzers after the rest, so that they do not slow the end-to-end tests down.
ctest --preset build-sanitize -j "$jobs" -LE fuzz
stage "fuzzers (build-sanitize)"
ctest --preset build-sanitize -j "$jobs" -L fuzz

stage "Debian package (build-release)"
bash scripts/package.sh deb
source scripts/lib/version.sh
version=$(project_version)
deb="dist/rpn-calculator_${version}_$(dpkg --print-architecture).deb"
run_test "Debian package" bash tests/package/deb_test.sh "$deb" build/tests/e2e
run_test "Debian package's lint and metadata" bash tests/package/lint_test.sh "$deb"
stage "Debian package rebuilt"
# The package built again from a copy of the sources elsewhere: the program compiled afresh.
run_test "Debian package rebuilt bit for bit" bash tests/package/reproducible_test.sh deb dist
end_tests "scripts/test.sh"
