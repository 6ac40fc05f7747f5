#!/usr/bin/env bash
# Regenerates every reference image after a deliberate change of the calculator's look: the
# display panel, the keys and the whole window (tests/calc/images), and the README's screenshot
# (docs/screenshot.png). Builds the image tests in build-images/ (or $RPN_IMAGES_BUILD_DIR) and runs
# them at device pixel ratios 1 and 2 with RPN_UPDATE_IMAGES set, which writes each rendering as
# its reference. Look at the new images, and review
# `git diff --stat tests/calc/images docs` before committing them.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${RPN_IMAGES_BUILD_DIR:-build-images}
bash scripts/setup.sh
cmake --preset build-images -B "$build" >/dev/null
cmake --build "$build" -j 2 --target calc_image_tests
for scale in 1 2; do
  RPN_UPDATE_IMAGES=1 QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR="$scale" \
    "$build/tests/calc/calc_image_tests" --gtest_brief=1
done
echo "Reference images written to tests/calc/images and docs/screenshot.png."
