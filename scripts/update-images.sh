#!/usr/bin/env bash
# Regenerates the reference images of the display panel and the keys (tests/face/images) after a
# deliberate change of their look: builds the image tests in build-face/ and runs them at device
# pixel ratios 1 and 2 with RPN_UPDATE_IMAGES set, which writes each rendering as its reference.
# Look at the new images, and review `git diff --stat tests/face/images` before committing them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-face -G Ninja -DRPN_WARNINGS_AS_ERRORS=ON -DRPN_BENCH=OFF >/dev/null
cmake --build build-face -j 2 --target face_image_tests
for scale in 1 2; do
  RPN_UPDATE_IMAGES=1 QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR="$scale" \
    build-face/tests/face/face_image_tests --gtest_brief=1
done
echo "Reference images written to tests/face/images."
