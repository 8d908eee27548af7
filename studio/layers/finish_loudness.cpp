/*
 * Chooses the final gain that moves a mix to a loudness target and words the outcome. mixLoudness
 * supplies the figures, loudnessNormalizeLevel turns them into a gain without touching samples,
 * and loudnessNoteText reports that level.
 */
#include "layers/finish_loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "layers/finish.h"

namespace plinkwell {
namespace {

std::string oneDecimal(double value) {
  char text[32];
  // Avoids printing "-0.0" for a value such as -0.03.
  std::snprintf(text, sizeof text, "%.1f", std::fabs(value) < 0.05 ? 0.0 : value);
  return text;
}

}  // namespace

LoudnessFigures mixLoudness(const MixAudio& audio) {
  if (!audio.stereo) return measureLoudness(audio.data);
  const std::span<const float> channels[2] = {audio.left, audio.right};
  return measureLoudness(std::span<const std::span<const float>>(channels, 2));
}

LoudnessLevel loudnessNormalizeLevel(const LoudnessFigures& figures, double targetLufs) {
  LoudnessLevel level;
  if (!std::isfinite(targetLufs) || !std::isfinite(figures.integratedLufs) || !std::isfinite(figures.truePeakDbtp))
    return level;
  const double wanted = targetLufs - figures.integratedLufs;
  // With -20 LUFS, a true peak of -5 and a target of -14, 6 dB is wanted but only 4 fits, so the
  // mix reaches -16.
  const double ceiling = loudnessTruePeakCeiling - figures.truePeakDbtp;
  const double finishTop = std::min(finishGainMax, finishCeiling - figures.samplePeakDbfs);
  // std::clamp needs its lower bound not above its upper one, so the inner max covers a finishTop
  // below -60.
  level.gainDb = std::clamp(std::min(wanted, ceiling), finishGainMin, std::max(finishGainMin, finishTop));
  if (std::fabs(level.gainDb) < 1e-10) level.gainDb = 0;
  // A gain raised to the -60 dB floor does not count as limited.
  level.limited = level.gainDb < wanted - 1e-9;
  level.changed = true;
  level.reachedLufs = figures.integratedLufs + level.gainDb;
  return level;
}

std::string loudnessNoteText(const LoudnessLevel& level, double targetLufs, Lang lang) {
  const bool ja = lang == Lang::ja;
  // Must come first: an unchanged level still holds reachedLufs 0, which is no measurement.
  if (!level.changed)
    return ja ? "M は無音のため、ラウドネスをそろえられません。" : "Mix M is silent, so its loudness cannot be set.";
  if (level.limited)
    return ja ? "トゥルーピークを -1 dBTP 以下に保つため、ラウドネスは " + oneDecimal(level.reachedLufs) +
                    " LUFS までにしました（目標 " + oneDecimal(targetLufs) + " LUFS）。"
              : "Loudness held at " + oneDecimal(level.reachedLufs) + " LUFS (target " + oneDecimal(targetLufs) +
                    " LUFS) to keep the true peak at or below -1 dBTP.";
  return ja ? "ラウドネスを " + oneDecimal(level.reachedLufs) + " LUFS にそろえました。"
            : "Normalized the loudness to " + oneDecimal(level.reachedLufs) + " LUFS.";
}

}  // namespace plinkwell
