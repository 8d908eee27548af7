// Linear-feedback shift register noise, clocked from the pitch.
#pragma once

#include <cstdint>

#include "engine/engines/engine.h"
#include "engine/signal_math.h"

namespace plinkwell {

struct Lfsr {
  int width;           ///< 7 bits (short, metallic loop) or 15
  uint32_t reg;        ///< never 0: a zero register would stay zero forever
  double gain, speed;  ///< smoothing toward the output bit; clock speed per Hz of pitch
  double clock = 1, y = 0;

  explicit Lfsr(const EngineSetup& s)
      : width(s.flavor.duty < 0.41 ? 7 : 15),
        reg(static_cast<uint32_t>(std::floor(s.rand() * ((1u << width) - 1))) + 1),
        gain(0.32 + 0.51 * s.flavor.edge),
        speed(5 + 6 * s.flavor.ratio) {}

  double operator()(int, double hz, double phase, double, double) {
    clock += poly::clamp(hz * speed / sr, 0.012, 0.96);
    if (clock >= 1) {
      clock -= 1;
      const uint32_t feedback = (reg ^ (reg >> 1)) & 1u;
      reg = (reg >> 1) | (feedback << (width - 1));
    }
    y += gain * ((reg & 1u) ? 1.0 - y : -1.0 - y);
    return 0.96 * y + 0.095 * poly::signal::sinTurns(phase);
  }
};

}  // namespace plinkwell
