#!/usr/bin/env bash
# Rewrites the checked-in pictures of the slice's states (tests/window/data/*.png) from the
# default build, after an intended change to what the player sees: look at each one, and the
# diff of the pictures is then the review. A row of the state table writes its picture when it
# is the first to name it; later rows naming the same picture are compared with it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build --preset default --target slice_picture_tests tidewater
tests=$(find build/default -type f -name slice_picture_tests -perm -u+x | head -n 1)
TIDE_UPDATE_PICTURES=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 600 "$tests" --gtest_filter='States/SliceStateTest.*'
git --no-pager diff --stat -- tests/window/data || true
git status --short -- tests/window/data
