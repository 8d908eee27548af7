#!/usr/bin/env bash
# The same bits everywhere: renders every recipe of tests/golden/render_hashes.txt with the
# core built by GCC and by clang, at -O0 and -O3, linked against glibc and against musl, and
# as the WebAssembly module in node, and requires every build to print the pinned hashes.
# Each configuration builds only the core library and the small hash printer
# (tests/golden/golden_hashes.cpp) into build-matrix/NAME, on MATRIX_JOBS cores (2).
#
# musl: Debian ships libstdc++ for glibc only, and its headers do not compile against musl's
# (they read glibc's internal locale and ctype tables). So the musl builds compile with the
# ordinary compiler and headers and link statically against musl's crt1, libc and libm
# (musl-gcc.specs), with libstdc++.a and three glibc-only symbols it needs stubbed
# (tests/golden/musl_shim.c). Every C and maths library call of the program then runs in
# musl, which is what the comparison is about.
set -euo pipefail
cd "$(dirname "$0")/.."
list=tests/golden/render_hashes.txt
jobs=${MATRIX_JOBS:-2}
out=build-matrix
mkdir -p "$out"
status=0
musl_specs=/usr/lib/x86_64-linux-musl/musl-gcc.specs

# build NAME CMAKE-ARGS...: configures once, then builds golden_hashes.
build() {
  local name=$1
  shift
  local dir=$out/$name
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DPLINKWELL_TESTS=OFF -DPLINKWELL_BENCHMARKS=OFF -DPLINKWELL_CLI=OFF \
      -DPLINKWELL_HOST=OFF -DPLINKWELL_PYTHON=OFF -DPLINKWELL_INSTALL=OFF "$@" >"$dir.log" 2>&1 ||
      { cat "$dir.log"; return 1; }
  fi
  ninja -C "$dir" -j "$jobs" golden_hashes >>"$dir.log" 2>&1 || { tail -n 40 "$dir.log"; return 1; }
}

# check NAME COMMAND...: the command's list against the pinned one.
check() {
  local name=$1
  shift
  local got=$out/$name.hashes
  if "$@" "$list" >"$got" && diff -q "$got" "$list" >/dev/null; then
    printf '  same bits   %s\n' "$name"
  else
    printf '  DIFFERENT   %s (%s recipes; diff %s %s)\n' "$name" \
      "$(diff <(cut -c1-16 "$got") <(cut -c1-16 "$list") | grep -c '^<' || true)" "$got" "$list"
    status=1
  fi
}

levels=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O3)
o0=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0)
cc -O2 -c tests/golden/musl_shim.c -o "$out/musl_shim.o" -specs="$musl_specs"
# musl resolves no IFUNC, so its builds go without the synthesizer's AVX2 clones.
musl=(-DCMAKE_CXX_COMPILER=g++ -DCMAKE_CXX_FLAGS=-DPLINKWELL_NO_CLONES "-DCMAKE_EXE_LINKER_FLAGS=-specs=$musl_specs -static"
  "-DCMAKE_CXX_STANDARD_LIBRARIES=$PWD/$out/musl_shim.o")

echo "golden renders ($(($(wc -l <"$list") - 1)) recipes) in every build:"
for config in gcc-O3 gcc-O0 clang-O3 clang-O0 musl-O3 musl-O0; do
  case $config in
    gcc-*) args=(-DCMAKE_CXX_COMPILER=g++) ;;
    clang-*) args=("-DCMAKE_CXX_COMPILER=$(command -v clang++ || command -v clang++-14)") ;;
    musl-*) args=("${musl[@]}") ;;
  esac
  case $config in
    *-O3) args+=("${levels[@]}") ;;
    *-O0) args+=("${o0[@]}") ;;
  esac
  if build "$config" "${args[@]}"; then
    check "$config" "$out/$config/tests/golden/golden_hashes"
  else
    printf '  BUILD FAILED %s (%s.log)\n' "$config" "$out/$config"
    status=1
  fi
done
# The musl programs are static and hold no part of glibc.
for config in musl-O3 musl-O0; do
  bin=$out/$config/tests/golden/golden_hashes
  if [ -f "$bin" ] && { readelf -l "$bin" | grep -q INTERP || strings "$bin" | grep -qiE "glibc|GNU C Library"; }; then
    printf '  NOT MUSL    %s\n' "$config"
    status=1
  fi
done
if [ ! -f build-wasm/studio/bindings/plinkwell_page_core.mjs ]; then bash scripts/build-wasm.sh >/dev/null; fi
check wasm-node node tests/golden/wasm_hashes.mjs
exit $status
