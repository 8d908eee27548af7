// Granular synthesis: short sine grains with random pitch, start phase and level.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/engines/engine.h"
#include "engine/signal_math.h"

namespace plinkwell {

struct Grains {
  struct Grain {
    double age, length, phase, pitch, amp;
    int from;  ///< the first sample of the current block it sounds in
  };
  std::vector<Grain> list;  ///< oldest first; capacity reserved once, never grown per sample
  double grainLength;       ///< base grain length D in samples
  double spread, density;
  int nextOnset = 0;
  Rng* rand;

  explicit Grains(const EngineSetup& s)
      : grainLength(sr * (0.010 + 0.031 * s.flavor.duty)),
        spread(0.62 + 1.38 * s.flavor.edge),
        density(1.15 + 0.47 * s.flavor.ratio),
        rand(&s.rand) {
    // Grains last at most round(1.4 D) samples and start at least 32 apart; a block keeps
    // the ones that end in it until its end. Readers keep duty in 0.1..0.8 (D at most 1670
    // samples, 75 grains); the cap only bounds the reservation for any other duty.
    list.reserve(static_cast<size_t>(poly::clamp(std::ceil((1.4 * grainLength + 1 + engineBlock) / 32), 0, 4096)) + 2);
  }

  /// Starts a grain at sample j if one is due; `from` is its first sample in the block.
  void onset(int j, int from) {
    Rng& R = *rand;
    if (j >= nextOnset) {
      Grain g{};
      g.length = roundHalfUp(grainLength * (0.70 + 0.7 * R()));
      g.phase = R();
      g.pitch = poly::exp2((R() - 0.44) * spread);
      g.amp = 0.38 + 0.62 * R();
      g.from = from;
      list.push_back(g);
      // Held below 2^30 so the next onset stays an int for any recipe (renders are far shorter).
      nextOnset =
          j + static_cast<int>(poly::clamp(roundHalfUp(grainLength * (1.15 + 0.72 * R()) / density), 32, 1 << 30));
    }
  }

  double operator()(int j, double hz, double, double, double) {
    onset(j, 0);
    double sum = 0;
    bool ended = false;
    for (size_t i = list.size(); i-- > 0;) {  // newest to oldest
      Grain& g = list[i];
      const double w = g.age / g.length;
      if (w >= 1) {
        ended = true;
        continue;
      }
      g.phase = poly::mod1(g.phase + poly::min(hz * g.pitch, 20640) / sr);
      const double window = poly::signal::sinTurns(0.5 * w);  // sin(pi w)
      sum += poly::signal::sinTurns(g.phase) * window * window * g.amp;
      g.age += 1;
    }
    if (ended) std::erase_if(list, [](const Grain& g) { return g.age / g.length >= 1; });
    return poly::signal::tanh(0.89 * sum);
  }

  /// Grain by grain, newest first, over the samples each one sounds in: every sample sums
  /// the same grains in the same order as the per-sample loop.
  PLINKWELL_HOT void block(const EngineBlock& b, double* out) {
    const int n = b.count;
    for (int i = 0; i < n; ++i) onset(b.j0 + i, i);
    std::array<double, engineBlock> sum, ph, win;
    for (int i = 0; i < n; ++i) sum[i] = 0;
    for (size_t k = list.size(); k-- > 0;) {
      Grain& g = list[k];
      int end = g.from;
      for (; end < n; ++end) {
        const double w = g.age / g.length;
        if (w >= 1) break;  // ended grains stay ended: their age no longer moves
        ph[end] = g.phase = poly::mod1(g.phase + poly::min(b.hz[end] * g.pitch, 20640) / sr);
        win[end] = w;
        g.age += 1;
      }
      for (int i = g.from; i < end; ++i) {
        const double window = poly::signal::sinTurns(0.5 * win[i]);
        sum[i] += poly::signal::sinTurns(ph[i]) * window * window * g.amp;
      }
      g.from = 0;
    }
    std::erase_if(list, [](const Grain& g) { return g.age / g.length >= 1; });
    for (int i = 0; i < n; ++i) out[i] = poly::signal::tanh(0.89 * sum[i]);
  }
};

}  // namespace plinkwell
