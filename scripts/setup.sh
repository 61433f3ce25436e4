#!/usr/bin/env bash
# Installs the Debian packages the build needs, if any is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libglm-dev nlohmann-json3-dev libfmt-dev libspdlog-dev libcli11-dev
  libsqlite3-dev libbullet-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libstb-dev fonts-dejavu-core xvfb xauth
  libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  # the web build (emscripten; dpkg-dev and tcl unpack and prepare Debian's library sources, as
  # dpkg-dev does for the desktop's static Bullet and fmt) and its test in a headless browser
  emscripten dpkg-dev tcl chromium
  # the fuzz targets (libFuzzer comes with clang's runtime)
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
elif command -v sudo >/dev/null; then
  sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "Missing packages and neither root nor sudo: ${missing[*]}" >&2
  exit 1
fi
