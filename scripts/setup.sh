#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine and builds everything: packages, npm modules, the
# native build (core, CLI, tests, desktop program), the WebAssembly core and page, and the
# web runtime package.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh
npm ci --no-audit --no-fund
bash scripts/build-wasm.sh
node scripts/build-web-package.mjs
if [ -f scripts/build-page.mjs ]; then node scripts/build-page.mjs; fi
bash scripts/build-native.sh
