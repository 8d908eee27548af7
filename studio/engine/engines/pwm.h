// PWM sweep: a pulse whose width swings once or twice over the event.
#pragma once

#include "engine/engines/engine.h"
#include "engine/signal_math.h"

namespace plinkwell {

struct Pwm {
  double centre, depth, speed;

  explicit Pwm(const EngineSetup& s)
      : centre(0.16 + 0.53 * s.flavor.duty), depth(0.49 * s.flavor.duty + 0.11), speed(0.38 + 0.29 * s.flavor.ratio) {}

  double operator()(int, double, double phase, double u, double) const {
    const double w = poly::clamp(centre + depth * poly::signal::sinTurns(u * speed + 0.13), 0.06, 0.87);
    return 0.70 * ((phase < w ? 1.0 : -1.0) - (2 * w - 1));
  }
};

}  // namespace plinkwell
