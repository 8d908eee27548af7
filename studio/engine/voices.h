// The 30 voices: eight base voices rendered by the synthesizer's own formulas, then the 22
// extra engines, in the fixed order the layer studio's shuffle walks.
#pragma once

#include <span>
#include <string_view>

#include "engine/label.h"

namespace plinkwell {

struct Voice {
  std::string_view key;
  Label label;
  Label hint;  ///< shown under the voice menus
};

/// All 30 voices in table order: the base voices first.
std::span<const Voice> voices();

/// Index of the voice with this key in voices(), or -1.
int voiceIndex(std::string_view key);

inline constexpr int baseVoiceCount = 8;

/// True for the eight voices the synthesizer renders itself.
inline bool isBaseVoice(int index) { return index >= 0 && index < baseVoiceCount; }

}  // namespace plinkwell
