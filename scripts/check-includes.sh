#!/usr/bin/env bash
# Fails when headers of src/ include each other in a circle, or when the library, the tests,
# the benchmarks or the fuzz targets reach into the runner (apps/): everything but the command
# line lives in the floors, the play floor (src/play) on top. (Includes that point up a floor
# already fail the build: see cmake/check_layers.cmake.)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
status=0

cd "$root/src"
edges=$(grep -rEo '^#include "[^"]+"' --include='*.h' . | while IFS= read -r line; do
  from=${line%%:*}
  to=${line#*\"}
  to=${to%\"}
  [ -f "$to" ] && echo "${from#./} $to"
done)
if ! out=$(printf '%s\n' "$edges" | tsort 2>&1 >/dev/null) || [ -n "$out" ]; then
  echo "$out" >&2
  echo "check-includes: the headers above include each other in a circle" >&2
  status=1
fi

# An include that names a file of apps/tidewater rather than one of src/ (or of its own folder).
cd "$root"
runner=()
while IFS= read -r line; do
  file=${line%%:*}
  to=${line#*\"}
  to=${to%\"}
  case "$to" in apps/*) runner+=("$line"); continue ;; esac
  if [ -f "apps/tidewater/$to" ] && [ ! -f "src/$to" ] && [ ! -f "$(dirname "$file")/$to" ]; then
    runner+=("$line")
  fi
done < <(grep -rEo '^#include "[^"]+"' --include='*.h' --include='*.cpp' src tests bench fuzz)
# A build file that compiles a source of the runner or takes its folder for includes.
while IFS= read -r line; do runner+=("$line"); done < <(grep -rn 'apps/' --include='CMakeLists.txt' --include='*.cmake' src tests bench fuzz || true)
if [ ${#runner[@]} -gt 0 ]; then
  printf '%s\n' "${runner[@]}" >&2
  echo "check-includes: the lines above reach into the runner (apps/); use the play floor (src/play)" >&2
  status=1
fi

[ $status -eq 0 ] && echo "check-includes: no headers include each other in a circle; nothing reaches into the runner"
exit $status
