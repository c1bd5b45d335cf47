#!/usr/bin/env bash
# Fails when headers of src/ include each other in a circle. (Includes that point up a floor
# already fail the build: see cmake/check_layers.cmake.)
set -euo pipefail
cd "$(dirname "$0")/../src"

edges=$(grep -rEo '^#include "[^"]+"' --include='*.h' . | while IFS= read -r line; do
  from=${line%%:*}
  to=${line#*\"}
  to=${to%\"}
  [ -f "$to" ] && echo "${from#./} $to"
done)

if ! out=$(printf '%s\n' "$edges" | tsort 2>&1 >/dev/null) || [ -n "$out" ]; then
  echo "$out" >&2
  echo "check-includes: the headers above include each other in a circle" >&2
  exit 1
fi
echo "check-includes: no headers include each other in a circle"
