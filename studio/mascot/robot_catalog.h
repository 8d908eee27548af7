// The mascot's catalogue of comic sound recipes: three banks, one per candidate slot.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/label.h"

namespace plinkwell {

/// One gesture of a catalogue entry: times are fractions of the length, pitches semitones.
struct RobotEvent {
  double start, end, from, to;
};

struct RobotEntry {
  Label name;
  std::string_view kind;   ///< key of kinds()
  std::string_view voice;  ///< key of voices()
  double pitch;            ///< semitones
  double ms;               ///< length before pacing
  std::vector<RobotEvent> events;
};

/// Every bank holds exactly this many entries; the guess walks them by turns modulo 20.
inline constexpr int robotBankSize = 20;
inline constexpr int robotBankCount = 3;

using RobotBank = std::array<RobotEntry, robotBankSize>;

/// `robotCatalog`: bank 0 rising and triumphant (candidate A), bank 1 stumbling glitches (B),
/// bank 2 slow sinking endings (C).
const std::array<RobotBank, robotBankCount>& robotCatalog();

}  // namespace plinkwell
