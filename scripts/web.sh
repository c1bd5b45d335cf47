#!/usr/bin/env bash
# Builds the WebAssembly targets with Debian's emscripten (the runner for node,
# build/web/tidewater-node, and the page, build/web/web/site) and serves the page on
# http://127.0.0.1:PORT/ for a person to open, until Ctrl-C. PORT is 8000 unless given.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8000}
if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "usage: bash scripts/web.sh [PORT]" >&2
  exit 2
fi
bash scripts/install-deps.sh web
bash scripts/debian-source.sh simdjson
bash scripts/debian-source.sh libsdl2 libsdl2-dev
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-3}
cmake --preset web > /dev/null
cmake --build --preset web
echo "The page: http://127.0.0.1:$port/ (?timeline=none plays without the slice's timeline)"
exec node web/test/serve.mjs build/web/web/site "$port"
