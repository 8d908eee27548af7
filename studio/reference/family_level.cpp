/*
 * Measures the set's peak, turns a level choice into one shared gain, and words the result. The
 * peak from familyPeak feeds changeFamilyLevel, which returns a new level, and familyGainDb, which
 * turns that level into decibels for export. familyPreviewScale then takes that gain with a
 * separate 48000 Hz peak.
 */
#include "reference/family_level.h"

#include <cmath>
#include <cstdio>

#include "engine/numbers.h"
#include "engine/wav/resample.h"
#include "reference/family_texts.h"

namespace plinkwell {

// Peaks are taken after resampling because interpolation can overshoot the original samples. An
// empty list gives 0, but an unsupported rate fails even then.
std::optional<double> familyPeak(std::span<const std::span<const float>> channels, int exportRate) {
  if (!resampleKernel(exportRate)) return std::nullopt;
  double peak = 0;
  for (std::span<const float> channel : channels) {
    if (exportRate == rate) {
      for (float v : channel) peak = std::fmax(peak, std::fabs(static_cast<double>(v)));
      continue;
    }
    const std::span<const float> one[1] = {channel};
    ResampledChannels out = resampleChannels(one, exportRate);
    if (!out.ok()) return std::nullopt;
    for (float v : out.views[0]) peak = std::fmax(peak, std::fabs(static_cast<double>(v)));
  }
  return peak;
}

// A peak of 0.5 is -6.02 dB, so the gain can reach 5.92 dB.
double limitFamilyDb(double db, double peak) { return clamp(db, -60, std::fmin(120, -0.1 - 20 * std::log10(peak))); }

// The negated comparison also catches a NaN peak. A manual gain is limited again here, since the
// peak may differ from the one it was entered against.
double familyGainDb(const FamilyLevel& level, double peak) {
  if (!(peak > familySilentPeak) || (!level.normalized && level.manualDb == 0)) return 0;
  if (level.normalized) return 20 * std::log10(familyTarget / peak);
  return limitFamilyDb(level.manualDb, peak);
}

double familyPreviewScale(const FamilyLevel& level, double gainDb, double peak48) {
  if (!level.normalized && level.manualDb == 0) return 1;
  const double gain = std::pow(10, gainDb / 20);
  // With a gain of 6 dB (1.995) and a peak of 0.6, the factor is held at 1.665.
  return peak48 > 0 ? std::fmin(gain, 0.999 / peak48) : gain;
}

FamilyLevelChange changeFamilyLevel(const FamilyLevel& level, FamilyLevelAction action, double value, double peak,
                                    Lang lang) {
  FamilyLevelChange out;
  out.level = level;
  // Reset needs no peak, so it works on a silent set too.
  if (action != FamilyLevelAction::reset &&
      (!(peak > familySilentPeak) || (action == FamilyLevelAction::manual && !std::isfinite(value))))
    return out;
  out.changed = true;
  out.level.normalized = action == FamilyLevelAction::normalize;
  out.level.manualDb = 0;
  const FamilyTexts& texts = familyTexts;
  if (action == FamilyLevelAction::normalize) {
    out.message = texts.normalized(lang);
  } else if (action == FamilyLevelAction::reset) {
    out.message = texts.restored(lang);
  } else {
    const double limited = limitFamilyDb(value, peak);
    // A residue near zero becomes exactly 0, which the other functions test for as no gain.
    out.level.manualDb = std::fabs(limited) < 1e-10 ? 0 : limited;
    // A value raised to the -60 floor is not over the limit and gets the ordinary message.
    const bool overLimit = value > limited;
    const std::string gain = dbLabel(out.level.manualDb);
    out.message = std::string(overLimit ? texts.limitedBefore(lang) : texts.sharedBefore(lang)) + gain +
                  std::string(overLimit ? texts.limitedAfter(lang) : texts.sharedAfter(lang));
  }
  return out;
}

std::string familyGainText(double gainDb) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", gainDb);
  // A gain of -0.004 prints as "-0.00", hence the replacement.
  return std::string(text) == "-0.00" ? "0.00" : text;
}

std::string familyPeakText(double peak, double gainDb, Lang lang) {
  const double shown = peak * std::pow(10, gainDb / 20);
  return std::string(familyTexts.peakBefore(lang)) + dbLabel(20 * std::log10(shown)) + " dBFS";
}

}  // namespace plinkwell
