// The mascot's own texts in both editions: its card, its toggles, its profile and its quips.
// Every edition carries both forms, so a change of language relabels without a reload.
#pragma once

#include <span>
#include <string_view>

#include "engine/label.h"

namespace plinkwell {

struct RobotMessage {
  std::string_view key;
  Label text;
};

/// The texts in a fixed order, by key ("lineNamed", "generate", "profileClose", ...).
std::span<const RobotMessage> robotMessages();
/// The text of `key`, or none for a key the table does not hold.
const Label* robotMessage(std::string_view key);

/// The places a profile can be opened from; any other place counts as `word` (the card).
/// Each has two quips, shown in turn: first, second, first, ...
Label robotQuip(std::string_view place, int timesOpened);

}  // namespace plinkwell
