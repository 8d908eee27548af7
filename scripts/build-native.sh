#!/usr/bin/env bash
# Builds the native core, plinkwell-cli, tests, benchmarks and (when GTK is there) the
# desktop program into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
fi
ninja -C build ${PLINKWELL_BUILD_JOBS:+-j "$PLINKWELL_BUILD_JOBS"}
