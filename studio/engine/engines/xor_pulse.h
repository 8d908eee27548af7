// XOR pulse: two pulse oscillators at different rates combined by a logical XOR.
#pragma once

#include "engine/engines/engine.h"
#include "engine/poly_math.h"

namespace plinkwell {

struct XorPulse {
  double b = 0.17;
  double duty, multiple, dc;

  explicit XorPulse(const EngineSetup& s)
      : duty(s.flavor.duty), multiple(1.22 + 0.83 * s.flavor.ratio), dc(4 * (s.flavor.duty - 0.5) * (0.43 - 0.5)) {}

  double operator()(int, double hz, double phase, double, double) {
    b = poly::mod1(b + hz * poly::min(21120 / hz, multiple) / sr);
    const bool same = (phase < duty) == (b < 0.43);
    return 0.90 * ((same ? -0.88 : 0.88) + dc);
  }
};

}  // namespace plinkwell
