#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine and builds everything: packages, npm modules, the
# native build (core, CLI, tests, desktop program), the WebAssembly core and page, and the
# web runtime package.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh
# npm ci starts from an empty node_modules every time; modules that already match the lock
# file are kept, so a second set-up (or a machine without the registry) needs no download.
if node scripts/npm-modules-match-lock.mjs; then
  echo "node_modules matches package-lock.json"
else
  npm ci --no-audit --no-fund
fi
bash scripts/build-wasm.sh
node scripts/build-web-package.mjs
node scripts/build-page.mjs
bash scripts/build-native.sh
