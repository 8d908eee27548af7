// Divider sub-oscillator: squares at one half and one quarter of the main frequency.
#pragma once

#include "engine/engines/engine.h"
#include "engine/signal_math.h"

namespace plinkwell {

struct Divider {
  double previous = 0;
  int counter = 0;  ///< main cycles modulo 4
  double duty, quarter;

  explicit Divider(const EngineSetup& s)
      : duty(s.flavor.duty), quarter(poly::clamp(0.20 * s.flavor.ratio, 0.10, 0.75)) {}

  double operator()(int, double, double phase, double, double) {
    if (phase < previous) counter = (counter + 1) % 4;
    previous = phase;
    const double q = counter < 2 ? 1.0 : -1.0;
    const double o = counter % 2 ? 1.0 : -1.0;
    return poly::signal::sinTurns(phase) * (0.99 - 0.50 * duty) + (0.68 * o + q * quarter) * duty * 0.78;
  }
};

}  // namespace plinkwell
