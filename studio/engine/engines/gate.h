// Rhythmic gate: a steady chopper with short ramps at each opening and closing.
#pragma once

#include "engine/engines/engine.h"
#include "engine/signal_math.h"

namespace plinkwell {

struct Gate {
  double chop = 0.035;
  double step, width;

  explicit Gate(const EngineSetup& s) : step((9 + 10 * s.flavor.ratio) / sr), width(0.22 + 0.52 * s.flavor.duty) {}

  double operator()(int, double, double phase, double, double) {
    chop = poly::mod1(chop + step);
    const double d = chop < width ? poly::min(1, poly::min(chop / 0.065, (width - chop) / 0.065)) : 0.0;
    return (0.77 * poly::signal::sinTurns(phase) + 0.22 * poly::signal::sinTurns(3 * phase)) * d;
  }
};

}  // namespace plinkwell
