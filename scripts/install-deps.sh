#!/usr/bin/env bash
# Installs the Debian packages the build needs. A no-op when they are all present.
set -euo pipefail

packages=(
  g++ cmake ninja-build make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libfmt-dev libglm-dev nlohmann-json3-dev libsimdjson-dev
  libsdl2-dev libcli11-dev libimgui-dev libstb-dev
  openjdk-17-jdk-headless
  libfast-float-dev
)

# The WebAssembly build and the page's test (`install-deps.sh web`): Debian's emscripten, the
# JavaScript parser its optimizer loads, Chromium for the page's test, and dpkg-dev for
# `apt-get source` (scripts/web-sources.sh), with a source list beside the machine's own.
web=0
if [ "${1:-}" = "web" ]; then
  web=1
  packages+=(emscripten node-acorn binaryen chromium dpkg-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The window compiles Dear ImGui's SDL renderer back-end from the package's example sources; a
# machine whose dpkg leaves out /usr/share/doc (as slim images do) needs that folder put back.
imgui_backend=/usr/share/doc/libimgui-dev/examples/backends/imgui_impl_sdlrenderer.cpp
reinstall_imgui=0
if dpkg-query -W -f='${Status}' libimgui-dev 2>/dev/null | grep -q "install ok installed" && [ ! -f "$imgui_backend" ]; then
  reinstall_imgui=1
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# Debian's source packages, from the same archives as the machine's packages: each "deb" entry
# of its source lists again as "deb-src", written once (the file is left alone when present).
if [ "$web" -eq 1 ]; then
  source_list=/etc/apt/sources.list.d/tidewater-sources.sources
  if [ ! -f "$source_list" ] && [ ! -f "${source_list%.sources}.list" ]; then
    echo "Adding Debian's source packages to apt's lists ($source_list)"
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$source_list" > /dev/null
    else
      source_list=${source_list%.sources}.list
      grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee "$source_list" > /dev/null
    fi
    $sudo apt-get update -qq
  fi
fi

if [ ${#missing[@]} -eq 0 ] && [ "$reinstall_imgui" -eq 0 ]; then
  exit 0
fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends -o Dpkg::Options::=--path-include=/usr/share/doc/libimgui-dev/* "${missing[@]}"
fi
if [ "$reinstall_imgui" -eq 1 ] || [ ! -f "$imgui_backend" ]; then
  echo "Putting back Dear ImGui's example back-ends (/usr/share/doc/libimgui-dev)"
  $sudo apt-get install -y -qq --reinstall --no-install-recommends \
    -o Dpkg::Options::=--path-include=/usr/share/doc/libimgui-dev/* libimgui-dev
fi
