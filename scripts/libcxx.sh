#!/usr/bin/env bash
# Builds the libcxx preset (clang 19 with libc++, the C++ library of the Android NDK and of
# Apple's toolchains) and runs the whole suite on it, the goldens among it. Its saved-game test
# crosses to the default (GCC) build's runner, which is built first if it is not there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Debian's simdjson library is built for libstdc++: its implementation is compiled from the
# package's sources.
bash scripts/debian-source.sh simdjson
if [ ! -x build/default/apps/tidewater/tidewater ]; then
  cmake --preset default > /dev/null
  cmake --build --preset default --target tidewater
fi
cmake --preset libcxx > /dev/null
cmake --build --preset libcxx
export SDL_VIDEODRIVER=dummy
ctest --preset libcxx -j "$(nproc)"
