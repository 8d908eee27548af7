// One-bit delta follower: an accumulator that steps up or down toward a target at a clock.
#pragma once

#include "engine/engines/engine.h"
#include "engine/signal_math.h"

namespace plinkwell {

struct Delta {
  double timer = 1, acc = 0;  ///< the timer starts full so the first sample updates
  double clock, step;

  explicit Delta(const EngineSetup& s)
      : clock(poly::clamp((1800 + 2300 * s.flavor.ratio) / sr, 0.04, 0.42)), step(0.023 + 0.175 * s.flavor.duty) {}

  double operator()(int, double, double phase, double, double) {
    timer += clock;
    if (timer >= 1) {
      timer -= 1;
      const double src = 0.64 * poly::signal::sinTurns(phase) + 0.23 * poly::signal::sinTurns(3 * phase) +
                         0.12 * poly::signal::sinTurns(5 * phase);
      acc = poly::clamp(src > acc ? acc + step : acc - step, -0.99, 0.99);
    }
    return acc;
  }
};

}  // namespace plinkwell
