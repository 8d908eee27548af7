// Plucked string: a fractional delay line excited by one period of noise and sine.
#pragma once

#include <vector>

#include "engine/engines/engine.h"
#include "engine/signal_math.h"

namespace plinkwell {

struct Pluck {
  static constexpr int ringSize = 4096;
  std::vector<double> ring = std::vector<double>(ringSize, 0.0);  // one allocation per event
  int write = 0;
  double lp = 0;
  int period;  ///< samples of excitation: one cycle of the clamped start frequency
  double sustain, damping, duty;
  Rng* rand;

  explicit Pluck(const EngineSetup& s)
      : period(static_cast<int>(roundHalfUp(sr / poly::clamp(s.h0, 21, 11000)))),
        sustain(0.977 + 0.017 * poly::clamp((s.flavor.ratio - 1) / 3.2, 0, 1)),
        damping(0.27 + 0.63 * s.flavor.edge),
        duty(s.flavor.duty),
        rand(&s.rand) {}

  double operator()(int j, double hz, double, double, double) {
    const double d = poly::clamp(sr / hz - 0.4, 3.3, 4093);
    const double ahead = write - d + ringSize;  // in (3, 8189): one subtraction is the remainder
    const double pos = ahead >= ringSize ? ahead - ringSize : ahead;
    const int k = static_cast<int>(pos);
    const double f = pos - k;
    const double y = ring[static_cast<size_t>(k)] * (1 - f) + ring[static_cast<size_t>((k + 1) % ringSize)] * f;
    const bool exciting = j < period;
    const double x =
        exciting
            ? ((2 * (*rand)() - 1) * duty + poly::signal::sinTurns(static_cast<double>(j) / period) * (1 - duty)) * 0.8
            : 0.0;
    lp += damping * (y - lp);
    ring[static_cast<size_t>(write)] = (0.91 * lp + 0.09 * y) * sustain + x;
    write = (write + 1) % ringSize;
    return ((exciting ? 0.48 * x : 0.0) + y) * 1.30;
  }
};

}  // namespace plinkwell
