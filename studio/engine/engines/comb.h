// Comb resonance: a short feedback delay tuned from the pitch.
#pragma once

#include <array>
#include <vector>

#include "engine/engines/engine.h"
#include "engine/signal_math.h"

namespace plinkwell {

// Turns the main phase into a three-sine tone and runs it through a feedback delay whose length
// follows the pitch. Each sample reads the line, stores the tone plus a share of that read, and
// outputs the tone minus another share, squashed by tanh. The per-sample call and the block path
// use the same line and write position, so samples must come in order.
struct Comb {
  static constexpr int lineSize = 1024;
  std::vector<float> line = std::vector<float>(lineSize, 0.0f);  ///< 32-bit, as every delay line
  int write = 0;
  double spacing, feedback, cancel;

  explicit Comb(const EngineSetup& s)
      : spacing(0.62 + 0.58 * s.flavor.ratio),
        feedback(0.23 + 0.59 * s.flavor.duty),
        cancel(0.49 + 0.50 * s.flavor.duty) {}

  double operator()(int, double hz, double phase, double, double) {
    // With spacing 1.2, 200 Hz gives 48000 / 400 = 120 samples. The cap of 900 stays below
    // lineSize, so the index below is never negative before the modulo.
    const int delay = static_cast<int>(poly::clamp(roundHalfUp(sr / (160 + hz * spacing)), 5, 900));
    const double prev = line[static_cast<size_t>((write - delay + lineSize) % lineSize)];
    const double core = 0.47 * poly::signal::sinTurns(phase) + 0.28 * poly::signal::sinTurns(3 * phase) +
                        0.16 * poly::signal::sinTurns(7 * phase);
    line[static_cast<size_t>(write)] = static_cast<float>(core + feedback * prev);
    write = (write + 1) % lineSize;
    return poly::signal::tanh(core - prev * cancel);
  }

  PLINKWELL_HOT void block(const EngineBlock& b, double* out) {
    const int n = b.count;
    std::array<double, engineBlock> core, prev;
    std::array<int, engineBlock> delay;
    for (int i = 0; i < n; ++i) {
      const double phase = b.phase[i];
      delay[i] = static_cast<int>(poly::clamp(roundHalfUp(sr / (160 + b.hz[i] * spacing)), 5, 900));
      core[i] = 0.47 * poly::signal::sinTurns(phase) + 0.28 * poly::signal::sinTurns(3 * phase) +
                0.16 * poly::signal::sinTurns(7 * phase);
    }
    // Serial, because a delay can be as short as 5 samples and then reads what this same loop has
    // just written.
    for (int i = 0; i < n; ++i) {
      prev[i] = line[static_cast<size_t>((write - delay[i] + lineSize) % lineSize)];
      line[static_cast<size_t>(write)] = static_cast<float>(core[i] + feedback * prev[i]);
      write = (write + 1) % lineSize;
    }
    for (int i = 0; i < n; ++i) out[i] = poly::signal::tanh(core[i] - prev[i] * cancel);
  }
};

}  // namespace plinkwell
