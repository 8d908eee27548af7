// Mulberry32: the seeded generator behind every random choice of the studio.
#pragma once

#include <cmath>
#include <cstdint>

namespace plinkwell {

/// One independent sequence of doubles in [0, 1); two generators made from the same seed
/// yield the same sequence. Never share one between unrelated uses.
struct Rng {
  uint32_t s = 0;

  double operator()() {
    s += 0x6D2B79F5u;
    uint32_t t = (s ^ (s >> 15)) * (s | 1u);
    t ^= t + (t ^ (t >> 7)) * (t | 61u);
    return static_cast<double>(t ^ (t >> 14)) / 4294967296.0;
  }

  /// Moves on as `count` calls would, without forming their values: each call adds the
  /// same step to the state.
  void skip(uint32_t count) { s += count * 0x6D2B79F5u; }

  /// int(a, b) = a + floor((b - a + 1) * R): each integer of a..b with equal chance.
  int integer(int a, int b) { return a + static_cast<int>(std::floor((b - a + 1) * (*this)())); }
};

/// A generator seeded with `seed` reduced modulo 2^32 (a negative seed by its bit pattern).
inline Rng rng(uint32_t seed) { return Rng{seed}; }

}  // namespace plinkwell
