/*
 * Finds one loudness that all measurable members can reach under the true-peak ceiling, then the
 * gain that takes each there.
 */
#include "reference/family_loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "layers/finish_loudness.h"

namespace plinkwell {

// Each member votes for its loudness at the ceiling, and the lowest vote wins. With a -1 ceiling,
// -20 LUFS peaking at -3 votes -18 and -16 LUFS peaking at -6 votes -11, so their gains are +2 and
// -2 dB.
FamilyLoudness matchFamilyLoudness(std::span<const std::vector<std::span<const float>>> members) {
  FamilyLoudness out;
  double common = std::numeric_limits<double>::infinity();
  for (const std::vector<std::span<const float>>& channels : members) {
    out.figures.push_back(measureLoudness(channels));
    const LoudnessFigures& f = out.figures.back();
    if (std::isfinite(f.integratedLufs) && std::isfinite(f.truePeakDbtp))
      common = std::min(common, f.integratedLufs + loudnessTruePeakCeiling - f.truePeakDbtp);
  }
  // Infinity here means no member was measurable.
  out.matchedLufs = std::isfinite(common) ? common : 0;
  for (const LoudnessFigures& f : out.figures)
    out.memberGainDb.push_back(std::isfinite(f.integratedLufs) && std::isfinite(common) ? common - f.integratedLufs
                                                                                        : 0);
  return out;
}

std::string familyLoudnessText(double lufs, Lang lang) {
  char value[32];
  std::snprintf(value, sizeof value, "%.1f", lufs);
  return lang == Lang::ja ? std::string("ラウドネスでそろえました：8音とも ") + value + " LUFS です。"
                          : std::string("Matched by loudness: all eight sounds at ") + value + " LUFS.";
}

}  // namespace plinkwell
