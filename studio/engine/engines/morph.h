// Wavetable morph: glides from table to table of a band-limited set as the event plays.
#pragma once

#include "engine/engines/engine.h"
#include "engine/engines/morph_tables.h"
#include "engine/poly_math.h"

namespace plinkwell {

struct Morph {
  const std::array<MorphSet, 4>& sets = morphTables();
  double start, travel;

  explicit Morph(const EngineSetup& s) : start(1.3 * s.flavor.duty), travel(0.65 + 0.32 * s.flavor.ratio) {}

  double operator()(int, double hz, double phase, double u, double) const {
    // The richest set whose top harmonic stays below 20640 Hz (0.43 * sr).
    const int set = 27 * hz < 20640 ? 3 : 15 * hz < 20640 ? 2 : 7 * hz < 20640 ? 1 : 0;
    const double m = poly::clamp(start + u * travel, 0, 1.999);
    const int a = static_cast<int>(m);
    const double g = m - a;
    const double k = phase * TBL;
    const int i = static_cast<int>(k);
    const double f = k - i;
    const MorphSet& tables = sets[static_cast<size_t>(set)];
    auto read = [&](int table) {
      const auto& w = tables[static_cast<size_t>(table)];
      return w[static_cast<size_t>(i)] * (1 - f) + w[static_cast<size_t>((i + 1) % TBL)] * f;
    };
    return read(a) * (1 - g) + read(a + 1) * g;
  }
};

}  // namespace plinkwell
