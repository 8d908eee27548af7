#!/usr/bin/env bash
# Builds every fuzz/*_fuzzer.cpp with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/, replays each fuzzer's seed corpus
# (fuzz/corpus/NAME/, which also keeps every input that once failed) and then fuzzes each
# one for a short while. New inputs go to a scratch folder, never into the committed corpus;
# a failing input is kept as build-fuzz/artifacts/NAME-*.
#
#   bash scripts/fuzz.sh [SECONDS]     seconds of fuzzing per fuzzer after the replay (15)
#   FUZZ_ONLY=recipe bash scripts/fuzz.sh 600     one fuzzer, longer
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-15}
build=${FUZZ_BUILD_DIR:-build-fuzz}
if ! command -v clang++-14 >/dev/null 2>&1; then
  echo "fuzz: FAILED: clang++-14 is not installed (Debian package clang-14; run bash scripts/install-packages.sh)" >&2
  exit 1
fi
flags="-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer -g"
if [ ! -f "$build/build.ninja" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="$flags" -DPLINKWELL_FUZZERS=ON -DPLINKWELL_TESTS=OFF \
    -DPLINKWELL_BENCHMARKS=OFF -DPLINKWELL_HOST=OFF >/dev/null
fi
ninja -C "$build" -j "${FUZZ_BUILD_JOBS:-2}" fuzzers >/dev/null
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p "$build/artifacts"
status=0
for source in fuzz/*_fuzzer.cpp; do
  fuzzer=$(basename "$source" .cpp)
  name=${fuzzer%_fuzzer}
  if [ -n "${FUZZ_ONLY:-}" ] && [ "$FUZZ_ONLY" != "$name" ]; then continue; fi
  binary=$build/fuzz/$fuzzer
  corpus=fuzz/corpus/$name
  mkdir -p "$corpus"
  echo "== fuzz $name: replay $(ls "$corpus" | wc -l) inputs, then ${seconds}s"
  if ! "$binary" -runs=0 "$corpus" >"$build/$name-replay.log" 2>&1; then
    tail -n 40 "$build/$name-replay.log"
    status=1
    continue
  fi
  scratch=$(mktemp -d)
  if ! "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$name-" "$scratch" "$corpus" >"$build/$name-run.log" 2>&1; then
    tail -n 40 "$build/$name-run.log"
    status=1
  else
    grep -E '^stat::number_of_executed_units' "$build/$name-run.log" | sed "s/^/  $name /"
  fi
  rm -rf "$scratch"
done
exit $status
