#!/usr/bin/env bash
# Installs the default build into build/prefix, checks that every installed header includes only
# installed headers (the internals stay out), then builds and runs tests/consumer, a project of
# its own, against it with find_package(Tidewater): it plays a session with a step of its own.
# Run after scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix="$PWD/build/prefix"
rm -rf "$prefix" build/consumer
cmake --install build/default --prefix "$prefix" > /dev/null

include="$prefix/include/tidewater"
missing=0
while IFS= read -r line; do
  file=${line%%:*}
  to=${line#*\"}
  to=${to%\"}
  if [ -d "src/${to%%/*}" ] && [ ! -f "$include/$to" ]; then
    echo "consumer: ${file#"$include"/} includes $to, which is not installed" >&2
    missing=1
  fi
done < <(grep -rEo '^#include "[^"]+"' --include='*.h' "$include")
[ $missing -eq 0 ] || exit 1

cmake -S tests/consumer -B build/consumer -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_PREFIX_PATH="$prefix" > /dev/null
cmake --build build/consumer
SDL_VIDEODRIVER=dummy XDG_CONFIG_HOME="$PWD/build/consumer/config" ./build/consumer/consumer
