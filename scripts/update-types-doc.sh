#!/usr/bin/env bash
# Writes docs/types.md again from the type table, after a type or a field changed: the diff of
# the document is then part of the review.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build --preset default -j4 --target tidewater
./build/default/apps/tidewater/tidewater content types > docs/types.md
git --no-pager diff --stat -- docs/types.md || true
