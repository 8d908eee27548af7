#!/usr/bin/env bash
# Sets up, builds and opens the studio window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec ./build/host/plinkwell
