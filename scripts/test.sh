#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything, runs the static checks
# (scripts/lint.sh) and every test suite: native tests (CTest: core, CLI, desktop program
# under Xvfb), the same suites under the address and undefined-behaviour sanitizers, the
# fuzzers' corpora and short runs, the WebAssembly core against the native one (node's test
# runner), the golden renders in a matrix of compilers, levels and C libraries, the page in
# Chromium (Playwright), and then the set-up again on a brand-new Debian 12 root made from
# the package list alone (scripts/test-fresh-root.sh).
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh || exit 1
status=0
jobs=$(nproc)
echo "== lint (types, import rules, C++ formatting)"
bash scripts/lint.sh || status=1
echo "== native tests (ctest)"
ctest --test-dir build --output-on-failure -j "$jobs" || status=1
echo "== WebAssembly core (node --test)"
node --test tests/wasm/ || status=1
echo "== golden renders: the same bits from GCC, clang, -O0, -O3, glibc, musl and WebAssembly"
bash scripts/test-golden-matrix.sh || status=1
echo "== web runtime package (node --test, Chromium)"
node --test packages/web/tests/ || status=1
echo "== native tests under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan)"
bash scripts/test-sanitizers.sh || status=1
echo "== fuzzers: seed corpora replayed, then a short run each (build-fuzz)"
bash scripts/fuzz.sh || status=1
echo "== page (Playwright)"
bash scripts/test-page.sh || status=1
echo "== the set-up and the suites that call outside tools on a new Debian 12 root (mmdebstrap)"
if [ "$(id -u)" -eq 0 ]; then bash scripts/test-fresh-root.sh; else sudo bash scripts/test-fresh-root.sh; fi || status=1
exit $status
