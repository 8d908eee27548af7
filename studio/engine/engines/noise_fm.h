// Noise modulation: smoothed random steps jitter the oscillator's phase.
#pragma once

#include <array>

#include "engine/engines/engine.h"
#include "engine/signal_math.h"

namespace plinkwell {

// Draws a random target at a steady rate, glides towards it, and sums the glided value, scaled by
// pitch and depth, into a phase offset. The per-sample call and the block call advance the same
// state in the same order, so one can continue where the other stopped.
struct NoiseFm {
  double smooth = 0, goal = 0, clock = 0, jitter = 0;
  double tick, glide, depth;
  Rng* rand;

  explicit NoiseFm(const EngineSetup& s)
      : tick((180 + 720 * s.flavor.ratio) / sr),
        glide(0.074 + 0.16 * s.flavor.duty),
        depth(0.14 + 0.93 * s.flavor.duty),
        rand(&s.rand) {}

  double operator()(int, double hz, double phase, double, double) {
    clock += tick;
    // Subtracting 1 keeps the overshoot: 1.01 becomes 0.01, so the average interval between draws
    // does not drift.
    if (clock >= 1) {
      clock -= 1;
      goal = 2 * (*rand)() - 1;
    }
    smooth += glide * (goal - smooth);
    jitter = poly::mod1(jitter + (hz / sr) * smooth * depth);
    return 0.76 * poly::signal::sinTurns(phase + jitter) + 0.18 * poly::signal::sinTurns(3 * (phase + 0.7 * jitter));
  }

  PLINKWELL_HOT void block(const EngineBlock& b, double* out) {
    const int n = b.count;
    std::array<double, engineBlock> jit;
    // This loop alone carries state between samples; b.count must not exceed engineBlock, the size
    // of jit.
    for (int i = 0; i < n; ++i) {
      clock += tick;
      if (clock >= 1) {
        clock -= 1;
        goal = 2 * (*rand)() - 1;
      }
      smooth += glide * (goal - smooth);
      jit[i] = jitter = poly::mod1(jitter + (b.hz[i] / sr) * smooth * depth);
    }
    for (int i = 0; i < n; ++i) {
      const double phase = b.phase[i];
      out[i] =
          0.76 * poly::signal::sinTurns(phase + jit[i]) + 0.18 * poly::signal::sinTurns(3 * (phase + 0.7 * jit[i]));
    }
  }
};

}  // namespace plinkwell
