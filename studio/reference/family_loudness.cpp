#include "reference/family_loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "layers/finish_loudness.h"

namespace plinkwell {

FamilyLoudness matchFamilyLoudness(std::span<const std::vector<std::span<const float>>> members) {
  FamilyLoudness out;
  double common = std::numeric_limits<double>::infinity();
  for (const std::vector<std::span<const float>>& channels : members) {
    out.figures.push_back(measureLoudness(channels));
    const LoudnessFigures& f = out.figures.back();
    if (std::isfinite(f.integratedLufs) && std::isfinite(f.truePeakDbtp))
      common = std::min(common, f.integratedLufs + loudnessTruePeakCeiling - f.truePeakDbtp);
  }
  out.matchedLufs = std::isfinite(common) ? common : 0;
  for (const LoudnessFigures& f : out.figures)
    out.memberGainDb.push_back(std::isfinite(f.integratedLufs) && std::isfinite(common) ? common - f.integratedLufs : 0);
  return out;
}

}  // namespace plinkwell
