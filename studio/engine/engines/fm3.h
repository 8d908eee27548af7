// Cascaded three-operator FM: c modulates b, b modulates the main phase.
#pragma once

#include <array>

#include "engine/engines/engine.h"
#include "engine/signal_math.h"

namespace plinkwell {

// Stacks three sines: the one on phase c bends the one on phase b, which in turn bends the main
// phase, and both bends weaken as u runs towards 1. The phases b and c carry over from sample to
// sample and from block to block, so samples must come in order.
struct Fm3 {
  double b = 0.17, c = 0.37;
  double ratioB, ratioC, innerIndex, outerIndex;

  explicit Fm3(const EngineSetup& s)
      : ratioB(1 + roundHalfUp(s.flavor.ratio)),
        ratioC(1.41 + 0.30 * s.flavor.ratio),
        innerIndex(1.1 + 3.3 * s.flavor.duty),
        outerIndex(1.5 + 0.58 * s.flavor.ratio) {}

  double operator()(int, double hz, double phase, double u, double) {
    // The cap holds a modulator at 20640 Hz or below: at 11000 Hz a ratio of 3 becomes about
    // 1.876.
    b = poly::mod1(b + hz * poly::min(20640 / hz, ratioB) / sr);
    c = poly::mod1(c + hz * poly::min(20640 / hz, ratioC) / sr);
    const double inner = poly::signal::sinTurns(c) * innerIndex * poly::signal::exp(-0.72 * u);
    // Radians of the formulas become turns: sin(2 pi x + a) = sinTurns(x + a / 2 pi).
    const double middle = poly::signal::sinTurns(b + inner / tau);
    return 0.96 * poly::signal::sinTurns(phase + middle * outerIndex * (1 - 0.58 * u) / tau);
  }

  PLINKWELL_HOT void block(const EngineBlock& blk, double* out) {
    const int n = blk.count;
    std::array<double, engineBlock> bs, cs;
    for (int i = 0; i < n; ++i) {
      const double hz = blk.hz[i];
      bs[i] = hz * poly::min(20640 / hz, ratioB) / sr;
      cs[i] = hz * poly::min(20640 / hz, ratioC) / sr;
    }
    // On entry bs and cs hold phase steps, on exit the phases themselves; b and c stop at the last
    // sample's values, where the next block resumes.
    for (int i = 0; i < n; ++i) {
      bs[i] = b = poly::mod1(b + bs[i]);
      cs[i] = c = poly::mod1(c + cs[i]);
    }
    for (int i = 0; i < n; ++i) {
      const double u = blk.u[i];
      const double inner = poly::signal::sinTurns(cs[i]) * innerIndex * poly::signal::exp(-0.72 * u);
      const double middle = poly::signal::sinTurns(bs[i] + inner / tau);
      out[i] = 0.96 * poly::signal::sinTurns(blk.phase[i] + middle * outerIndex * (1 - 0.58 * u) / tau);
    }
  }
};

}  // namespace plinkwell
