// Impulse train: a short raised-sine click each cycle followed by a wider opposite one.
#pragma once

#include "engine/engines/engine.h"
#include "engine/signal_math.h"

namespace plinkwell {

struct Impulse {
  double width, back, stretch;

  explicit Impulse(const EngineSetup& s)
      : width(0.016 + 0.16 * s.flavor.duty),
        back(0.35 + 0.12 * s.flavor.ratio),
        stretch(1.28 + 0.10 * s.flavor.ratio) {}

  /// sin^2(pi x) on [0, 1), else 0.
  static double spring(double x) {
    if (!(x >= 0 && x < 1)) return 0;
    const double s = poly::signal::sinTurns(0.5 * x);
    return s * s;
  }

  double operator()(int, double hz, double phase, double, double) const {
    const double w = poly::clamp(width + 0.55 * hz / sr, 0.019, 0.24);
    return 0.98 * spring(phase / w) - back * spring((phase - w) / (w * stretch));
  }
};

}  // namespace plinkwell
