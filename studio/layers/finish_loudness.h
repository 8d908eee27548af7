// Finish's "normalise to loudness": the final gain that brings mix M to a loudness target,
// held so that its true peak never passes -1 dBTP. Beside normalise-to-peak, never instead
// of it.
#pragma once

#include <array>
#include <string>

#include "engine/label.h"
#include "engine/loudness/loudness.h"
#include "layers/mix.h"

namespace plinkwell {

/// The targets the studio offers, in LUFS: broadcast (-23), and the common game and
/// streaming levels.
inline constexpr std::array<double, 4> loudnessTargets = {-23, -18, -16, -14};
/// No loudness gain lifts the true peak above this, in dBTP.
inline constexpr double loudnessTruePeakCeiling = -1;

/// M as it plays: both channels of a stereo mix, the mono fold-down of a mono one.
LoudnessFigures mixLoudness(const MixAudio& audio);

struct LoudnessLevel {
  double gainDb = 0;       ///< the final gain to store
  bool limited = false;    ///< the true-peak ceiling held the gain below the target
  bool changed = false;    ///< false: M is silent, or the target is not a number
  double reachedLufs = 0;  ///< M's integrated loudness at gainDb
};

/// The final gain for `targetLufs` (any finite value; the studio offers loudnessTargets),
/// within Finish's own clamp of -60 dB up to the gain that puts the peak at -0.1 dBFS.
LoudnessLevel loudnessNormalizeLevel(const LoudnessFigures& figures, double targetLufs);

/// The note line of a loudness normalisation.
std::string loudnessNoteText(const LoudnessLevel& level, double targetLufs, Lang lang);

}  // namespace plinkwell
