/*
 * Sums sines into four sets of three single-cycle tables, each set reaching a higher top harmonic,
 * for Morph to pick from by pitch and blend.
 */
#include "engine/engines/morph_tables.h"

#include <cmath>

#include "engine/numbers.h"
#include "engine/poly_math.h"

namespace plinkwell {
namespace {

std::array<MorphSet, 4> build() {
  // Morph multiplies the pitch by the same 7, 15 and 27 when it picks a set, so a change here
  // needs one there.
  constexpr std::array<int, 4> limits{3, 7, 15, 27};
  std::array<MorphSet, 4> sets{};
  for (size_t s = 0; s < sets.size(); ++s) {
    const int limit = limits[s];
    for (int i = 0; i < TBL; ++i) {
      // sin(h x) with x = 2 pi i / TBL, taken in turns: h i / TBL is exact.
      const double x = static_cast<double>(i) / TBL;
      double reed = 0, edge = 0;
      for (int h = 1; h <= limit; ++h) {
        if (h % 2) reed += poly::sinTurns(h * x) / poly::pow(h, 0.86);
        edge += (h % 2 ? 1 : -1) * poly::sinTurns(h * x) / poly::pow(h, 0.88);
      }
      const auto at = static_cast<size_t>(i);
      sets[s][0][at] = 0.86 * (poly::sinTurns(x) + 0.12 * poly::sinTurns(3 * x));
      sets[s][1][at] = 0.60 * reed;
      sets[s][2][at] = 0.68 * edge;
    }
  }
  return sets;
}

}  // namespace

const std::array<MorphSet, 4>& morphTables() {
  // Built once, on the first call, even if several threads arrive together; the reference stays
  // valid afterwards, so Morph can hold it.
  static const std::array<MorphSet, 4> tables = build();
  return tables;
}

}  // namespace plinkwell
