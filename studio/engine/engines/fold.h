// Wavefolding: a driven sine folded back by a triangle map.
#pragma once

#include "engine/engines/engine.h"
#include "engine/signal_math.h"

namespace plinkwell {

struct Fold {
  double drive, depth;

  explicit Fold(const EngineSetup& s) : drive(1.05 + 0.44 * s.flavor.ratio), depth(s.flavor.duty) {}

  double operator()(int, double, double phase, double u, double) const {
    const double k = drive + depth * (0.70 + 1.10 * (1 - u));
    const double x = (k * poly::signal::sinTurns(phase) + 1) / 4;
    return 0.95 * (1 - 4 * std::fabs(x - poly::floor(x) - 0.5));
  }
};

}  // namespace plinkwell
