// Formant synthesis: two vowel bands that restart every cycle and glide between vowels.
#pragma once

#include <array>

#include "engine/engines/engine.h"
#include "engine/signal_math.h"

namespace plinkwell {

// Adds a sine at the main pitch to two sines whose frequencies slide through the vowel table as u
// grows. Both band phases restart with the main cycle, which ties the bands to the main pitch, and
// their level falls within each cycle from full towards 0.29. The band phases outlive a call or
// block, so samples must come in order.
struct Formant {
  /// First and second band of four vowels, Hz.
  static constexpr std::array<std::array<double, 2>, 4> vowels{{{360, 2130}, {510, 1730}, {685, 1170}, {480, 1040}}};
  double band1 = 0, band2 = 0;
  double motion, scale;

  explicit Formant(const EngineSetup& s) : motion(1.48 + 1.9 * s.flavor.duty), scale(0.28 * s.flavor.ratio + 0.58) {}

  double operator()(int, double hz, double phase, double u, double) {
    // The cap of 2.999 keeps i at 2 or below, so row i + 1 exists. With duty 0.5 motion is 2.43,
    // and u = 0.5 gives k = 1.365: the first band lies 0.365 of the way from 510 to 685 Hz, about
    // 574 Hz before scale.
    const double k = poly::clamp(u * motion + 0.15, 0, 2.999);
    const int i = static_cast<int>(k);
    const double f = k - i;
    if (phase < hz / sr) band1 = band2 = 0;  // the main phase has just wrapped
    const auto& a = vowels[static_cast<size_t>(i)];
    const auto& z = vowels[static_cast<size_t>(i + 1)];
    band1 = poly::mod1(band1 + (a[0] * (1 - f) + z[0] * f) * scale / sr);
    band2 = poly::mod1(band2 + (a[1] * (1 - f) + z[1] * f) * scale / sr);
    return 0.28 * poly::signal::sinTurns(phase) +
           (0.29 + 0.71 * poly::signal::exp(-8.5 * phase)) *
               (0.44 * poly::signal::sinTurns(band1) + 0.35 * poly::signal::sinTurns(band2));
  }

  PLINKWELL_HOT void block(const EngineBlock& b, double* out) {
    const int n = b.count;
    std::array<double, engineBlock> b1, b2;
    // Serial, since each band phase builds on the one before and may restart in mid-block.
    for (int j = 0; j < n; ++j) {
      const double k = poly::clamp(b.u[j] * motion + 0.15, 0, 2.999);
      const int i = static_cast<int>(k);
      const double f = k - i;
      if (b.phase[j] < b.hz[j] / sr) band1 = band2 = 0;
      const auto& a = vowels[static_cast<size_t>(i)];
      const auto& z = vowels[static_cast<size_t>(i + 1)];
      b1[j] = band1 = poly::mod1(band1 + (a[0] * (1 - f) + z[0] * f) * scale / sr);
      b2[j] = band2 = poly::mod1(band2 + (a[1] * (1 - f) + z[1] * f) * scale / sr);
    }
    for (int j = 0; j < n; ++j) {
      const double phase = b.phase[j];
      out[j] = 0.28 * poly::signal::sinTurns(phase) +
               (0.29 + 0.71 * poly::signal::exp(-8.5 * phase)) *
                   (0.44 * poly::signal::sinTurns(b1[j]) + 0.35 * poly::signal::sinTurns(b2[j]));
    }
  }
};

}  // namespace plinkwell
