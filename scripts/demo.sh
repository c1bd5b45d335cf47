#!/usr/bin/env bash
# The main job: builds the runner and plays the publisher flow. Extra arguments go to the runner
# (for example --platform android).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/configure.sh default
exec ./build/default/apps/tidewater/tidewater "$@"
