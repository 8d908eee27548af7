// Oscillator sync: a faster slave oscillator restarts whenever the main phase wraps.
#pragma once

#include "engine/engines/engine.h"
#include "engine/signal_math.h"

namespace plinkwell {

struct HardSync {
  double slave = 0, previous = 0;
  double ratio, sweep;

  explicit HardSync(const EngineSetup& s) : ratio(s.flavor.ratio), sweep(1.10 * s.flavor.duty) {}

  double operator()(int, double hz, double phase, double u, double) {
    const double r = poly::min(20880 / hz, 1 + ratio * (0.35 + sweep * (1 - u)));
    slave = phase < previous ? phase * r : poly::mod1(slave + r * hz / sr);
    previous = phase;
    // Softens the jump at the main wrap so the reset does not click at every cycle.
    const double clean = poly::clamp(poly::min(phase, 1 - phase) / poly::max(0.035, 2 * hz / sr), 0, 1);
    return (0.82 * poly::signal::sinTurns(slave) + 0.30 * poly::signal::sinTurns(phase)) * (0.30 + 0.70 * clean);
  }
};

}  // namespace plinkwell
