// PLINKWELL_CLONES before a hot loop's function: on x86-64 with GCC it is compiled twice, for
// AVX2 and for the baseline, and the better one is picked when the program loads. Both
// perform the same IEEE operations in the same order (no fused multiply-add: AVX2 alone does
// not enable it, and contraction is off in ISO C++), so they give the same samples and bytes.
// The pick is an IFUNC, which a C library without IFUNC support (musl) cannot resolve; such
// builds define PLINKWELL_NO_CLONES.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__ELF__) && !defined(PLINKWELL_NO_CLONES)
#define PLINKWELL_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define PLINKWELL_CLONES
#endif
