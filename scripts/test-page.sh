#!/usr/bin/env bash
# The studio page in Debian's Chromium (node's test runner over tests/page/), against dist/.
set -euo pipefail
cd "$(dirname "$0")/.."
node --test --test-concurrency=1 tests/page/
