// Electronic reed: a half-wave-lifted sine through a two-pole band resonator.
#pragma once

#include "engine/engines/engine.h"
#include "engine/signal_math.h"

namespace plinkwell {

// Shrinks the negative half of a sine, caps the lifted positive half at 0.92, and outputs the
// difference of two chained low-pass stages plus some plain sine.
struct Reed {
  double g1 = 0, g2 = 0;
  double lift, tone;

  explicit Reed(const EngineSetup& s)
      : lift(0.63 + 1.5 * (0.23 + 0.52 * s.flavor.duty)), tone(0.12 + 0.047 * s.flavor.ratio) {}

  double operator()(int, double hz, double phase, double, double) {
    const double x = poly::signal::sinTurns(phase);
    const double excitation = x < 0 ? 0.22 * x : poly::min(0.92, x * lift);
    // The clamp keeps both smoothing coefficients between 0 and 1, so neither stage can run away.
    const double c = poly::clamp(tone + 0.45 * hz / sr, 0.03, 0.43);
    g1 += c * (excitation - g1);
    g2 += 0.42 * c * (g1 - g2);
    return 1.68 * (g1 - g2) + 0.25 * x;
  }
};

}  // namespace plinkwell
