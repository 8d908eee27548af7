// Additive harmonics: up to eight partials, normalised by their summed amplitude.
#pragma once

#include <array>

#include "engine/engines/engine.h"
#include "engine/poly_math.h"

namespace plinkwell {

struct Additive {
  static constexpr std::array<int, 8> harmonics{1, 2, 3, 4, 5, 6, 8, 11};
  std::array<double, 8> weight;  ///< amplitude before the decay
  double fadeRate;               ///< per unit of u and harmonic number

  explicit Additive(const EngineSetup& s) : fadeRate(0.14 + 0.20 * s.flavor.decay) {
    const double tilt = 1.39 - 0.15 * s.flavor.ratio;
    for (size_t i = 0; i < harmonics.size(); ++i) {
      const int h = harmonics[i];
      weight[i] = h == 1 ? 0.82 : (h % 2 ? 0.57 : 0.15 + 0.64 * s.flavor.duty) / std::pow(h, tilt);
    }
  }

  double operator()(int, double hz, double phase, double u, double) const {
    // exp(-u h c) = exp(-u c)^h, and sin(h x) follows from sin x and cos x by the Chebyshev
    // recurrence: one exponential and three sines per sample instead of eight of each.
    const double e = poly::exp(-u * fadeRate);
    const double shifted = phase + 0.065;
    const double s1 = poly::sinTurns(shifted), c2 = 2 * poly::cosTurns(shifted);
    std::array<double, 12> sinH{};  // sin(h * 2 pi (phase + 0.065)), h = 0..11
    sinH[1] = s1;
    for (size_t h = 2; h < sinH.size(); ++h) sinH[h] = c2 * sinH[h - 1] - sinH[h - 2];
    std::array<double, 12> eH{};
    eH[1] = e;
    for (size_t h = 2; h < eH.size(); ++h) eH[h] = eH[h - 1] * e;
    double sum = 0, total = 0;
    for (size_t i = 0; i < harmonics.size(); ++i) {
      const int h = harmonics[i];
      if (h * hz > 21120) break;  // the rest would alias
      const double amp = h == 1 ? weight[i] : weight[i] * eH[static_cast<size_t>(h)];
      sum += amp * (h == 1 ? poly::sinTurns(phase) : sinH[static_cast<size_t>(h)]);
      total += amp;
    }
    return 1.08 * sum / poly::max(1, total);
  }

  /// The same sums taken harmonic by harmonic over the block. Above the alias limit a
  /// harmonic adds +0 to both sums, which leaves them as the early exit does (neither is
  /// ever -0), and the limit passes every later harmonic too.
  PLINKWELL_HOT void block(const EngineBlock& b, double* out) const {
    const int n = b.count;
    std::array<double, engineBlock> e, c2, older, old, eh, sum, total;
    for (int i = 0; i < n; ++i) {
      const double phase = b.phase[i];
      e[i] = poly::exp(-b.u[i] * fadeRate);
      const double shifted = phase + 0.065;
      c2[i] = 2 * poly::cosTurns(shifted);
      older[i] = 0;  // sin(0 x)
      old[i] = poly::sinTurns(shifted);
      eh[i] = e[i];
      const bool live = !(1 * b.hz[i] > 21120);
      sum[i] = 0 + (live ? weight[0] * poly::sinTurns(phase) : 0.0);
      total[i] = 0 + (live ? weight[0] : 0.0);
    }
    size_t next = 1;  // the next entry of harmonics
    for (int h = 2; h <= harmonics.back(); ++h) {
      for (int i = 0; i < n; ++i) {
        const double s = c2[i] * old[i] - older[i];
        older[i] = old[i];
        old[i] = s;
        eh[i] = eh[i] * e[i];
      }
      if (h != harmonics[next]) continue;
      const double w = weight[next++];
      for (int i = 0; i < n; ++i) {
        const bool live = !(h * b.hz[i] > 21120);
        const double amp = w * eh[i];
        sum[i] += live ? amp * old[i] : 0.0;
        total[i] += live ? amp : 0.0;
      }
    }
    for (int i = 0; i < n; ++i) out[i] = 1.08 * sum[i] / poly::max(1, total[i]);
  }
};

}  // namespace plinkwell
