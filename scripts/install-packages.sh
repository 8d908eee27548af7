#!/usr/bin/env bash
# Installs the Debian packages that the builds and tests need. Safe to run again.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang-format-14
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libutf8proc-dev
  emscripten node-acorn
  libgtk-3-dev libwebkit2gtk-4.1-dev
  chromium xvfb xauth xdotool imagemagick x11-utils
  sox libsoxr-dev 7zip python3 python3-dev unzip
  pybind11-dev python3-pybind11 python3-numpy python3-pytest python3-jsonschema python3-venv lintian
  clang-14 libclang-rt-14-dev
  fonts-ipafont-gothic
  pulseaudio
  # abidw/abidiff: the C library's ABI is checked against the dump kept in abi/
  abigail-tools
  # the plinkwell-cli manual page is made from its --help at build time; man reads both pages
  help2man
  man-db
  # plinkwell-cli's completion is tested with the helpers it uses
  bash-completion
  # the Godot add-on's import test
  godot3
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
