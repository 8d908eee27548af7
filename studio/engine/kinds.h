// The 30 purposes of a sound, in the fixed order that generators walk.
#pragma once

#include <span>
#include <string_view>

#include "engine/label.h"

namespace plinkwell {

/// The four purpose groups; rules compare the group itself, never its label.
enum class Group { uiAlerts, motion, pickupsWins, impactChange };

Label groupLabel(Group group);

struct Kind {
  std::string_view key;
  Label label;
  Group group;
  double hz;              ///< base frequency
  double length;          ///< seconds at 100 % duration
  std::string_view base;  ///< the purpose whose generator, body and release it borrows; empty for the 8 classic ones
};

/// All 30 purposes in table order.
std::span<const Kind> kinds();

/// The purpose with this key, or nullptr.
const Kind* findKind(std::string_view key);

/// The body that shapes the synthesizer's behaviour: the purpose's base, else itself.
std::string_view bodyOf(const Kind& kind);

}  // namespace plinkwell
