// Matching the interface set by loudness: each member's own gain, so that the eight sound
// equally loud, instead of one shared gain that keeps their peaks' differences. The shared
// gain (normalise or a typed level) still applies on top.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/loudness/loudness.h"

namespace plinkwell {

struct FamilyLoudness {
  std::vector<LoudnessFigures> figures;  ///< each member as built, at 48000 Hz
  std::vector<double> memberGainDb;      ///< 0 for a silent member
  double matchedLufs = 0;                ///< the members' common loudness after their gains
};

/// `members[i]` holds member i's channels (one, or left and right). The common loudness is
/// the highest that keeps every member's true peak at or below -1 dBTP, so no member clips;
/// silent members are left as they are.
FamilyLoudness matchFamilyLoudness(std::span<const std::vector<std::span<const float>>> members);

/// The line that says the set was matched by loudness, at the members' common loudness.
std::string familyLoudnessText(double lufs, Lang lang);

}  // namespace plinkwell
