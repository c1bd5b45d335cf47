#!/usr/bin/env bash
# Builds everything and runs the whole test suite. An argument picks the preset: default (the
# default), asan (AddressSanitizer + UndefinedBehaviorSanitizer) or tsan (ThreadSanitizer).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/configure.sh "$preset"
export SDL_VIDEODRIVER=dummy
ctest --preset "$preset" -j "$(nproc)"
