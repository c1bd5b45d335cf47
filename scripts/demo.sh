#!/usr/bin/env bash
# The main job: builds the runner and plays the slice built into it, printing the trace of what
# happens frame by frame. Extra arguments go to `tidewater play` (for example
# --platform android, --trace-format jsonl, --content mygame).
set -euo pipefail
cd "$(dirname "$0")/.."
# Only the runner is built (the tests and benchmarks wait for scripts/test.sh). The build talks
# on standard error; the trace is standard output.
{
  bash scripts/install-deps.sh
  cmake --preset default > /dev/null
  cmake --build --preset default --target tidewater
} >&2
# No display is needed: the desktop back-end's ad button is drawn by a headless GUI pass.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
exec ./build/default/apps/tidewater/tidewater play "$@"
