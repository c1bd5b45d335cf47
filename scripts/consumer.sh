#!/usr/bin/env bash
# Installs the default build into build/prefix, then builds and runs tests/consumer, a project
# of its own, against it with find_package(Tidewater). Run after scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix="$PWD/build/prefix"
rm -rf "$prefix" build/consumer
cmake --install build/default --prefix "$prefix" > /dev/null
cmake -S tests/consumer -B build/consumer -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_PREFIX_PATH="$prefix" > /dev/null
cmake --build build/consumer
./build/consumer/consumer
