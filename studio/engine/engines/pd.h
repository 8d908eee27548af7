// Phase distortion: bends the phase within each cycle.
#pragma once

#include "engine/engines/engine.h"
#include "engine/signal_math.h"

namespace plinkwell {

// Reshapes a sine by mapping phase 0..bend onto its first half and bend..1 onto its second, with
// bend depending on u.
struct Pd {
  double depth, motion;

  explicit Pd(const EngineSetup& s) : depth(0.065 + 0.39 * s.flavor.duty), motion(0.25 + 0.17 * s.flavor.ratio) {}

  double operator()(int, double, double phase, double u, double) const {
    const double bend = poly::clamp(0.50 - depth * poly::signal::exp(-u * motion), 0.09, 0.53);
    // With depth 0.26, bend is 0.24 at u = 0, so phase 0.12 reads the sine at 0.25.
    const double x = phase < bend ? 0.5 * phase / bend : 0.5 + 0.5 * (phase - bend) / (1 - bend);
    return 0.91 * poly::signal::sinTurns(x) + 0.12 * poly::signal::sinTurns(phase);
  }
};

}  // namespace plinkwell
