#!/usr/bin/env bash
# Rewrites the golden traces of the built-in slice (tests/golden/<platform>.txt) and of the
# example game (examples/ferry/traces/<platform>.txt) from the default build, after an intended
# change: the diff of the goldens is then the review.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build --preset default -j4 --target tidewater
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for platform in desktop android ios; do
  env -u TIDEWATER_STORE_PAGE -u TIDEWATER_STORE_SETTINGS -u TIDEWATER_GALAXY_CLIENT_ID -u TIDEWATER_GALAXY_CLIENT_SECRET \
    SDL_VIDEODRIVER=dummy XDG_CONFIG_HOME="$work/$platform" \
    ./build/default/apps/tidewater/tidewater play --platform "$platform" --save-dir "$work/$platform/saves" \
    > "tests/golden/$platform.txt"
  echo "tests/golden/$platform.txt: $(wc -l < "tests/golden/$platform.txt") lines"
  # The example game's trace, played from its own timeline.
  env -u TIDEWATER_STORE_PAGE -u TIDEWATER_STORE_SETTINGS -u TIDEWATER_GALAXY_CLIENT_ID -u TIDEWATER_GALAXY_CLIENT_SECRET \
    SDL_VIDEODRIVER=dummy XDG_CONFIG_HOME="$work/ferry-$platform" \
    ./build/default/apps/tidewater/tidewater play --platform "$platform" --content examples/ferry \
    --save-dir "$work/ferry-$platform/saves" > "examples/ferry/traces/$platform.txt"
done
git --no-pager diff --stat -- tests/golden examples/ferry/traces || true
