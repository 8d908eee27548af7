// The interface set's shared level: its highest peak at the export rate, the shared gain
// (normalised to -1 dBFS or set by hand, never lifting the peak above -0.1 dBFS) and the
// gain its previews play at.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/label.h"
#include "layers/finish.h"

namespace plinkwell {

/// -1 dBFS as a linear peak.
inline const double familyTarget = 0.8912509381337456;
/// Peaks at or below this count as silence.
inline constexpr double familySilentPeak = 1e-8;

struct FamilyLevel {
  bool normalized = false;
  double manualDb = 0;  ///< 0 = none
  bool operator==(const FamilyLevel&) const = default;
};

/// The largest absolute sample of all the channels (every member's, both channels of a
/// stereo one) after resampling each to `exportRate`; nullopt for a rate not in exportRates.
std::optional<double> familyPeak(std::span<const std::span<const float>> channels, int exportRate);

/// clamp(db, -60, min(120, -0.1 - peak dB)).
double limitFamilyDb(double db, double peak);

/// The shared gain in dB for the set's peak at the export rate.
double familyGainDb(const FamilyLevel& level, double peak);

/// The linear factor a preview plays at: 1 without a gain, else the export gain held so
/// the 48000 Hz peak stays at or below 0.999.
double familyPreviewScale(const FamilyLevel& level, double gainDb, double peak48);

enum class FamilyLevelAction { normalize, reset, manual };

struct FamilyLevelChange {
  FamilyLevel level;
  bool changed = false;  ///< false: only refresh the display
  std::string message;   ///< for the status line and the activity log; empty when unchanged
};

/// The level after a press of normalise or reset, or a typed manual gain; `peak` is the
/// set's peak at the export rate.
FamilyLevelChange changeFamilyLevel(const FamilyLevel& level, FamilyLevelAction action, double value, double peak,
                                    Lang lang);

/// The shared gain as the level field shows it: two decimals, "0.00" for a gain that rounds
/// to zero from below.
std::string familyGainText(double gainDb);

/// "Highest peak in set: " + dbLabel(peak with the gain) + " dBFS".
std::string familyPeakText(double peak, double gainDb, Lang lang);

}  // namespace plinkwell
