#!/usr/bin/env bash
# Builds the sound core to WebAssembly: build-wasm/studio/bindings/plinkwell_page_core.mjs
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emcc finds its JavaScript helpers (acorn) in Debian's node module folder, which a
# node from elsewhere does not search by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
mkdir -p build-wasm
if [ ! -f build-wasm/build.ninja ]; then
  emcmake cmake -S . -B build-wasm -G Ninja -DCMAKE_BUILD_TYPE=Release >build-wasm/configure.log || { cat build-wasm/configure.log >&2; exit 1; }
fi
ninja -C build-wasm ${PLINKWELL_BUILD_JOBS:+-j "$PLINKWELL_BUILD_JOBS"} plinkwell_page_core plinkwell_runtime
