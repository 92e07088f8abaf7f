#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the game needs to build, play and test, when any is missing.
# Sourced by ./run and ./test; "$1" = "test" adds what only the tests need. gettext and appstream
# translate the desktop entry and the AppStream metainfo (msgfmt with appstream's ITS rules).
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libgl-dev libgl1-mesa-dri
          libbullet-dev libimgui-dev libsqlite3-dev nlohmann-json3-dev libstb-dev
          libfontconfig-dev fontconfig fonts-dejavu-core xdg-utils gettext appstream)
if [ "${1:-}" = "test" ]; then
  packages+=(libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth default-jdk-headless
             desktop-file-utils)
  # The first start on a fresh account, under a real window manager (tools/check_fresh_home.sh).
  packages+=(openbox xdotool wmctrl x11-utils)
  # Shaders compiled offline as desktop GLSL and GLSL ES; the OpenGL ES headers the GL check reads.
  packages+=(glslang-tools libgles-dev)
  packages+=(clang libclang-rt-dev)  # the fuzz targets: clang's libFuzzer and sanitizers
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
