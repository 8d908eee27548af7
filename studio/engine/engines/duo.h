// Detuned dual pulse: a second pulse a few cents sharp beats against the first.
#pragma once

#include <cmath>

#include "engine/engines/engine.h"
#include "engine/poly_math.h"

namespace plinkwell {

struct Duo {
  double b = 0.27;
  double detune, amp;

  explicit Duo(const EngineSetup& s)
      : detune(poly::exp2((3 + 12 * s.flavor.ratio) / 1200)), amp(0.23 + 0.56 * s.flavor.duty) {}

  double operator()(int, double hz, double phase, double, double) {
    b = poly::mod1(b + hz * detune / sr);
    return 1.43 * ((phase < 0.37 ? 0.63 : -0.37) * (1 - amp) + (b < 0.58 ? 0.42 : -0.58) * amp);
  }
};

}  // namespace plinkwell
