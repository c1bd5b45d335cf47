#!/usr/bin/env bash
# Unpacks the Debian source packages that the WebAssembly build compiles (simdjson's
# implementation and SDL2, which Debian ships only as host binaries) into build/debian-sources,
# at the versions of the installed -dev packages. Each is fetched once; a second run does nothing.
# The source list they come from is added by `bash scripts/install-deps.sh web`.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build/debian-sources
mkdir -p "$dir"
cd "$dir"
for pair in simdjson:libsimdjson-dev libsdl2:libsdl2-dev; do
  source=${pair%%:*}
  binary=${pair#*:}
  version=$(dpkg-query -W -f='${source:Version}' "$binary" 2>/dev/null || true)
  upstream=${version#*:}
  upstream=${upstream%-*}
  if [ -n "$upstream" ] && [ -d "$source-$upstream" ]; then continue; fi
  echo "Fetching the Debian source of $source${version:+ $version}"
  apt-get source -qq "$source${version:+=$version}" 2>&1 | grep -v '^W: Download is performed unsandboxed' || true
  if [ -z "$upstream" ] || [ ! -d "$source-$upstream" ]; then
    compgen -G "$source-*/" > /dev/null || { echo "web-sources: apt-get source $source gave no source folder" >&2; exit 1; }
  fi
done
