#!/usr/bin/env bash
# Builds the WebAssembly targets with Debian's emscripten and runs their tests: the runner under
# node (the desktop golden, content check, save check) and the page in headless Chromium, whose
# pictures are compared with the default (native) build's runner, brought up to date first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh web
# Debian ships simdjson's implementation and SDL2 only as host binaries: both are compiled from
# the packages' sources.
bash scripts/debian-source.sh simdjson
bash scripts/debian-source.sh libsdl2 libsdl2-dev
cmake --preset default > /dev/null
cmake --build --preset default --target tidewater
cmake --preset web > /dev/null
cmake --build --preset web
ctest --preset web -j "$(nproc)"
