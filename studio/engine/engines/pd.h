// Phase distortion: bends the phase within each cycle.
#pragma once

#include "engine/engines/engine.h"

namespace plinkwell {

struct Pd {
  double duty, ratio;
  explicit Pd(const EngineSetup& s) : duty(s.flavor.duty), ratio(s.flavor.ratio) {}
  double operator()(int, double, double phase, double u, double) const {
    const double bend = clamp(0.50 - (0.065 + 0.39 * duty) * std::exp(-u * (0.25 + 0.17 * ratio)), 0.09, 0.53);
    const double x = phase < bend ? 0.5 * phase / bend : 0.5 + 0.5 * (phase - bend) / (1 - bend);
    return 0.91 * std::sin(tau * x) + 0.12 * std::sin(tau * phase);
  }
};

}  // namespace plinkwell
