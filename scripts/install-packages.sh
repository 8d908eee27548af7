#!/usr/bin/env bash
# Installs the Debian packages that the builds, the tests and the studio use. Safe to run again.
#
#   bash scripts/install-packages.sh          installs whatever of the list is missing
#   bash scripts/install-packages.sh --list   prints the list, one package a line
#                                             (scripts/test-fresh-root.sh builds its root from it)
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
  # musl's C and maths libraries, for the build matrix of the golden renders
  musl-tools
  # the lint step lists the tracked sources; the fresh-root test clones the checkout
  git
  # Debian 12's Node.js is 18, which the page build and the tests are written for
  nodejs
  # a Node.js from elsewhere brings its own npm, which Debian's package conflicts with
  npm
  # builds the new Debian 12 root that scripts/test-fresh-root.sh runs the set-up in
  mmdebstrap
  # abidw/abidiff: the C library's ABI is checked against the dump kept in abi/
  abigail-tools
  # the plinkwell-cli manual page is made from its --help at build time; man reads both pages
  help2man
  man-db
  # plinkwell-cli's completion is tested with the helpers it uses
  bash-completion
  # the Godot add-on's import test
  godot3
  # the loudness meter's tests compare it with libebur128's
  libebur128-dev
)
if [ "${1:-}" = --list ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi
missing=()
for p in "${packages[@]}"; do
  if [ "$p" = npm ] && command -v npm >/dev/null 2>&1; then continue; fi
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
# A node found earlier on PATH than Debian's may be older than the page's tools accept.
node_major=$(node -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0)
if [ "$node_major" -lt 18 ]; then
  echo "install-packages: Node.js 18 or later is needed (found $(command -v node || echo none):" \
    "$(node --version 2>/dev/null || echo 'no version')); Debian 12's nodejs package is 18." >&2
  exit 1
fi
