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
  bsdutils  # script(1): the runner's tests give it a terminal
  python3-jsonschema  # validates content against the schemas the runner writes
  # The libcxx build: clang 19 and its libc++; GoogleTest from its sources, simdjson from its
  # Debian source package (dpkg-dev unpacks it).
  clang-19 libc++-19-dev libc++abi-19-dev googletest dpkg-dev
)

# The WebAssembly build and the page's test (`install-deps.sh web`): Debian's emscripten, the
# JavaScript parser its optimizer loads, and Chromium for the page's test. simdjson and SDL2 are
# compiled from their Debian sources (scripts/debian-source.sh).
if [ "${1:-}" = "web" ]; then
  packages+=(emscripten node-acorn binaryen chromium)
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

# `install-deps.sh xvfb`: also a virtual display and a pointer and keyboard driver for it, to play
# the window by script (Xvfb, xdotool); nothing of the default build or suite needs them.
if [ "${1:-}" = "xvfb" ]; then
  for p in xvfb xdotool; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then missing+=("$p"); fi
  done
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
