#!/usr/bin/env bash
# Unpacks the Debian source package of an installed library into build/sources/<package>, for a
# build that must compile the library itself (the libcxx build, for one: Debian's binary is
# built for the other C++ library). The version is the installed binary package's, so the
# sources match the headers in /usr/include. A no-op once unpacked.
# Usage: scripts/debian-source.sh SOURCE-PACKAGE [BINARY-PACKAGE whose version to take]
set -euo pipefail
cd "$(dirname "$0")/.."
package="$1"
binary="${2:-lib$1-dev}"
dest="$PWD/build/sources/$package"
version="$(dpkg-query -W -f='${Version}' "$binary")"
if [ -f "$dest/.version" ] && [ "$(cat "$dest/.version")" = "$version" ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
# apt-get source needs a source list; Debian's images have only the binary one. This adds the
# same archive's sources once.
list=/etc/apt/sources.list.d/tidewater-sources.sources
if ! apt-cache showsrc "$package=$version" 2>/dev/null | grep -q "^Package: $package\$"; then
  if [ ! -f "$list" ]; then
    codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    echo "Adding Debian's source list ($list)"
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$codename" "$codename" | $sudo tee "$list" > /dev/null
  fi
  $sudo apt-get update -qq
fi

work="$(mktemp -d "$PWD/build/sources.XXXXXX")"
trap 'rm -rf "$work"' EXIT
# apt checks every file it fetches against the archive's signed index.
(cd "$work" && apt-get source -qq "$package=$version" 2>&1 | grep -v "^W: Download is performed unsandboxed" || true)
unpacked="$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
if [ -z "$unpacked" ]; then
  echo "debian-source: apt-get source $package=$version unpacked nothing" >&2
  exit 1
fi
rm -rf "$dest"
mkdir -p "$(dirname "$dest")"
mv "$unpacked" "$dest"
echo "$version" > "$dest/.version"
echo "debian-source: $package $version in $dest"
