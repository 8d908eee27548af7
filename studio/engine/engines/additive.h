// Additive harmonics: up to eight partials, normalised by their summed amplitude.
#pragma once

#include <array>

#include "engine/engines/engine.h"
#include "engine/signal_math.h"

namespace plinkwell {

struct Additive {
  static constexpr std::array<int, 8> harmonics{1, 2, 3, 4, 5, 6, 8, 11};
  std::array<double, 8> weight;  ///< amplitude before the decay
  double fadeRate;               ///< per unit of u and harmonic number
  /// sin and cos of the fundamental's 0.065-turn lead, from the same polynomials everywhere.
  double shiftSin = poly::sinTurns(0.065), shiftCos = poly::cosTurns(0.065);

  explicit Additive(const EngineSetup& s) : fadeRate(0.14 + 0.20 * s.flavor.decay) {
    const double tilt = 1.39 - 0.15 * s.flavor.ratio;
    for (size_t i = 0; i < harmonics.size(); ++i) {
      const int h = harmonics[i];
      weight[i] = h == 1 ? 0.82 : (h % 2 ? 0.57 : 0.15 + 0.64 * s.flavor.duty) / poly::pow(h, tilt);
    }
  }

  double operator()(int, double hz, double phase, double u, double) const { return sample(hz, phase, u); }

  PLINKWELL_HOT void block(const EngineBlock& b, double* out) const {
    for (int i = 0; i < b.count; ++i) out[i] = sample(b.hz[i], b.phase[i], b.u[i]);
  }

  /// exp(-u h c) = exp(-u c)^h, and sin(h x) follows from sin x and cos x by the Chebyshev
  /// recurrence: one exponential, one sine and one cosine per sample instead of eight of
  /// each. A harmonic above the alias limit is selected away rather than left by an early
  /// exit, so that a loop over samples vectorises: it adds +0 to both sums, which leaves
  /// them as they were (neither is ever -0), and the limit passes every later one too.
  PLINKWELL_HOT double sample(double hz, double phase, double u) const {
    const double e = poly::signal::exp(-u * fadeRate);
    const double shifted = phase + 0.065;
    const double s1 = poly::signal::sinTurns(shifted), c1 = poly::signal::cosTurns(shifted), c2 = 2 * c1;
    // sin(h * 2 pi (phase + 0.065)), h = 2..11
    const double s2 = c2 * s1, s3 = c2 * s2 - s1, s4 = c2 * s3 - s2, s5 = c2 * s4 - s3, s6 = c2 * s5 - s4;
    const double s7 = c2 * s6 - s5, s8 = c2 * s7 - s6, s9 = c2 * s8 - s7, s10 = c2 * s9 - s8, s11 = c2 * s10 - s9;
    const double e2 = e * e, e3 = e2 * e, e4 = e3 * e, e5 = e4 * e, e6 = e5 * e;
    const double e8 = e6 * e * e, e11 = e8 * e * e * e;
    double sum = 0, total = 0;
    auto add = [&](int h, double amp, double sine) {
      const bool live = !(h * hz > 21120);
      sum += live ? amp * sine : 0.0;
      total += live ? amp : 0.0;
    };
    // The fundamental without the shift: sin(x - d) = sin x cos d - cos x sin d.
    add(1, weight[0], s1 * shiftCos - c1 * shiftSin);
    add(2, weight[1] * e2, s2);
    add(3, weight[2] * e3, s3);
    add(4, weight[3] * e4, s4);
    add(5, weight[4] * e5, s5);
    add(6, weight[5] * e6, s6);
    add(8, weight[6] * e8, s8);
    add(11, weight[7] * e11, s11);
    return 1.08 * sum / poly::max(1, total);
  }
};

}  // namespace plinkwell
