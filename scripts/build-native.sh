#!/usr/bin/env bash
# Builds the native core, plinkwell-cli, tests, benchmarks, the Python module and the
# desktop program into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  # Quiet unless it fails; then all of it, since pkg-config names a missing package there.
  if ! configured=$(cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" 2>&1); then
    echo "$configured" >&2
    exit 1
  fi
fi
ninja -C build ${PLINKWELL_BUILD_JOBS:+-j "$PLINKWELL_BUILD_JOBS"}
