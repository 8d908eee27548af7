// Which voice and purpose each sound type designs with.
#pragma once

#include <array>
#include <string_view>

#include "engine/label.h"

namespace plinkwell {

struct VoiceKind {
  std::string_view voice;
  std::string_view kind;
};

struct TraitEngineRow {
  std::string_view character;
  std::array<Label, 3> designNames;                ///< descriptions of candidates 0, 1, 2
  std::array<VoiceKind, 3> engines;                ///< the standard voice and purpose per candidate
  std::array<std::string_view, 3> alternateVoice;  ///< the voice under Variation mid
  std::array<VoiceKind, 3> layerVoices;            ///< attack, body, tail of a three-layer sound
};

/// The six types in Type-menu order.
const std::array<TraitEngineRow, 6>& traitEngineRows();

/// The row of `character`; any other value reads as tone.
const TraitEngineRow& traitEngineRow(std::string_view character);

}  // namespace plinkwell
