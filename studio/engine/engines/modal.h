// Metal resonator: six inharmonic partials, each with its own decay.
#pragma once

#include <array>

#include "engine/engines/engine.h"
#include "engine/signal_math.h"

namespace plinkwell {

struct Modal {
  static constexpr int partials = 6;
  std::array<double, partials> ratios, phases, amps;
  double baseDecay;  ///< 4 + 6 * decay per second; partial k adds 1.7 k^2

  explicit Modal(const EngineSetup& s) : baseDecay(4 + 6 * s.flavor.decay) {
    const double r = s.flavor.ratio;
    ratios = {1, 1.36 + 0.15 * r, 2.08 + 0.33 * r, 3.16 + 0.53 * r, 4.47 + 0.74 * r, 5.92 + 0.91 * r};
    for (double& ph : phases) ph = 0.4 * s.rand();
    amps[0] = 0.56;
    for (int k = 1; k < partials; ++k) amps[static_cast<size_t>(k)] = (0.52 + 0.77 * s.flavor.duty) / (1 + 0.56 * k);
  }

  double operator()(int, double hz, double, double, double t) {
    // exp(-t (a + 1.7 k^2)) = exp(-a t) * exp(-1.7 t)^(k^2): two exponentials per sample.
    const double e0 = poly::signal::exp(-t * baseDecay);
    const double e1 = poly::signal::exp(-t * 1.7);
    const double e2 = e1 * e1, e4 = e2 * e2, e8 = e4 * e4, e16 = e8 * e8;
    const std::array<double, partials> fade{e0, e0 * e1, e0 * e4, e0 * e8 * e1, e0 * e16, e0 * e16 * e8 * e1};
    double sum = 0;
    for (size_t k = 0; k < partials; ++k) {
      const double f0 = ratios[k] * hz;
      if (f0 > 21600) continue;  // above 21600 Hz it would alias: silent, phase held
      phases[k] = poly::mod1(phases[k] + f0 / sr);
      sum += poly::signal::sinTurns(phases[k]) * amps[k] * fade[k];
    }
    return 0.84 * sum;
  }

  PLINKWELL_HOT void block(const EngineBlock& b, double* out) {
    const int n = b.count;
    std::array<std::array<double, engineBlock>, partials> fade;
    std::array<double, engineBlock> sum, ph;
    for (int i = 0; i < n; ++i) {
      const double e0 = poly::signal::exp(-b.t[i] * baseDecay);
      const double e1 = poly::signal::exp(-b.t[i] * 1.7);
      const double e2 = e1 * e1, e4 = e2 * e2, e8 = e4 * e4, e16 = e8 * e8;
      fade[0][i] = e0;
      fade[1][i] = e0 * e1;
      fade[2][i] = e0 * e4;
      fade[3][i] = e0 * e8 * e1;
      fade[4][i] = e0 * e16;
      fade[5][i] = e0 * e16 * e8 * e1;
      sum[i] = 0;
    }
    for (size_t k = 0; k < partials; ++k) {
      const double ratio = ratios[k], amp = amps[k];
      double p = phases[k];
      for (int i = 0; i < n; ++i) {
        if (!(ratio * b.hz[i] > 21600)) p = poly::mod1(p + ratio * b.hz[i] / sr);
        ph[i] = p;
      }
      phases[k] = p;
      // A silent partial adds +0, which leaves the sum as skipping it would: the sum starts
      // at +0 and a round-to-nearest sum is never -0 unless both terms are.
      for (int i = 0; i < n; ++i) {
        const double term = poly::signal::sinTurns(ph[i]) * amp * fade[k][i];
        sum[i] += ratio * b.hz[i] > 21600 ? 0.0 : term;
      }
    }
    for (int i = 0; i < n; ++i) out[i] = 0.84 * sum[i];
  }
};

}  // namespace plinkwell
