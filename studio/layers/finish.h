// Finish: the final level of mix M.
#pragma once

#include <string>

#include "engine/label.h"
#include "layers/mix.h"

namespace plinkwell {

inline constexpr double normalizationTarget = -1;  ///< dBFS that "Normalize" aims at
inline constexpr double finishCeiling = -0.1;      ///< dBFS no final gain may lift the peak above
inline constexpr double finishGainMin = -60;
inline constexpr double finishGainMax = 120;

/// The largest absolute sample over left and right for a stereo mix, over data for a mono one.
double measureMixPeak(const MixAudio& audio);

/// 20·log10(peak) for a positive peak, else -infinity.
double dbOf(double peak);

/// Two decimals, "+" before positive values, magnitudes below 0.0005 as "0.00", -inf as "−∞".
std::string dbLabel(double db);

/// M's audio at the final gain: new buffers scaled by 10^(gain/20), peak = measured × scale,
/// trim 1. A gain of exactly 0 gives a plain copy.
MixAudio finishedMix(const MixAudio& audio, double gainDb);

enum class FinishAction { gain, normalize, reset };
enum class FinishNote { none, limited, normalize, reset, gain };

struct FinishLevel {
  double gainDb = 0;  ///< the stored final gain
  FinishNote note = FinishNote::none;
  bool changed = false;  ///< false: the request was not a number or M is silent
};

/// The final gain a request comes to: clamped to -60 .. min(120, -0.1 - dbOf(peak)), stored as
/// 0 below 1e-10 in magnitude. `current` is kept when the request is not finite or the peak is 0.
FinishLevel changeFinishGain(double peak, double current, double requested, FinishAction action);

/// The note line of a level change (empty for none).
std::string finishNoteText(FinishNote note, double peak, double gainDb, Lang lang);

/// The request of "Normalize peak to -1 dBFS".
double normalizeRequest(double peak);

}  // namespace plinkwell
