#!/usr/bin/env bash
# Builds the core, plinkwell-cli and the CTest suites with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs them: any memory error, leak or
# undefined behaviour fails the run. The desktop program and the benchmarks are left out.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${SANITIZER_JOBS:-$(nproc)}
flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer -g -O1"
if [ ! -f build-asan/build.ninja ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined,float-cast-overflow" \
    -DPLINKWELL_HOST=OFF -DPLINKWELL_BENCHMARKS=OFF -DPLINKWELL_PYTHON=OFF >/dev/null
fi
ninja -C build-asan -j "$jobs" >/dev/null
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The installed-tree and package tests build consumers without the sanitizers' runtime, so
# they run only in the plain build.
ctest --test-dir build-asan --output-on-failure -j "$jobs" -E '^(library_install_consumer|library_debian_package|python_module)$'
