#!/usr/bin/env bash
# Records the ABI of the built C library (build/libplinkwell.so, or the one given) in
# abi/libplinkwell.abi, which the library_abi test compares every build against. Run it after
# a change of the C interface: additions only, or with PLINKWELL_SOVERSION bumped in
# cmake/plinkwell_library.cmake when something was removed or changed.
set -euo pipefail
cd "$(dirname "$0")/.."
library=${1:-build/libplinkwell.so}
abidw --no-corpus-path --no-comp-dir-path --no-show-locs --exported-interfaces-only \
  --headers-dir include/plinkwell --drop-private-types --out-file abi/libplinkwell.abi "$library"
echo "abi/libplinkwell.abi: $(grep -o "soname='[^']*'" abi/libplinkwell.abi)"
