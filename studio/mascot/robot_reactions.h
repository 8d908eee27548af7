// The mascot's 48 reactions, in the fixed order that stored sightings and the numbered
// sightings list count on: new ones are only ever appended.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/label.h"

namespace plinkwell {

struct RobotReaction {
  std::string_view key;   ///< stored in sightings; the last 24 begin with "extra-"
  std::string_view face;  ///< smug, wink, panic, dizzy, blank, sleep or angry
  Label line;             ///< the robot's voice: capitals in English, katakana in Japanese
  int motionMs = 2250;    ///< how long the face's movement and prop run, 1700 to 3200 ms
};

/// `robotReactions` in table order.
std::span<const RobotReaction> robotReactions();
/// The table position of `key`, or none for a key the table does not hold.
std::optional<size_t> robotReactionIndex(std::string_view key);

}  // namespace plinkwell
