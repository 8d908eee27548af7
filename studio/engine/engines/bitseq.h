// Repeating bit pattern: one short fixed pattern per cycle, smoothed a little.
#pragma once

#include <algorithm>
#include <array>
#include <span>

#include "engine/engines/engine.h"
#include "engine/poly_math.h"

namespace plinkwell {

struct Bitseq {
  static constexpr std::array<int, 8> p8{1, 1, 0, 0, 1, 0, 1, 0};
  static constexpr std::array<int, 12> p12{1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0};
  static constexpr std::array<int, 16> p16{1, 1, 0, 0, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 1, 0};

  std::span<const int> pattern;
  double dc = 0, state = 0, smoothing;

  /// Pattern number min(2, floor(3 * duty)); a duty below 0 (never produced) takes the first.
  static std::span<const int> choose(double duty) {
    const double number = std::floor(3 * duty);
    if (number >= 2) return p16;
    if (number >= 1) return p12;
    return p8;
  }

  explicit Bitseq(const EngineSetup& s)
      : pattern(choose(s.flavor.duty)), smoothing(0.22 + poly::clamp(0.17 * s.flavor.ratio, 0.15, 0.74)) {
    for (int bit : pattern) dc += bit;
    dc /= static_cast<double>(pattern.size());
  }

  double operator()(int, double, double phase, double, double) {
    const int steps = static_cast<int>(pattern.size());
    const int at = std::min(steps - 1, static_cast<int>(phase * steps));
    const double y = 1.82 * (pattern[static_cast<size_t>(at)] - dc);
    state += smoothing * (y - state);
    return state;
  }
};

}  // namespace plinkwell
