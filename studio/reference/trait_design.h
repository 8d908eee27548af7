// Recipes designed from the eight trait labels: three single candidates, or a three-layer
// sound (attack, body, tail) for the layer studio. Only the labels enter; never a sample.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/label.h"
#include "engine/patch.h"
#include "reference/traits.h"

namespace plinkwell {

/// The Variation selector's values: how closely the labels are followed.
enum class TraitMode { high, mid, low };

/// "high", "mid" or "low"; anything else is nullopt.
std::optional<TraitMode> traitModeFromText(std::string_view text);
std::string_view traitModeText(TraitMode mode);

/// 0, 0.55 and 1.
double traitLooseness(TraitMode mode);

/// The recipe of candidate `index` (0, 1, 2).
Patch traitPatch(const Traits& t, TraitMode mode, int index, uint32_t seed);

/// The description of candidate `index` for the type `character` (unknown types read tone).
Label designName(std::string_view character, int index);

/// One layer of a three-layer sound, in the layer studio's units.
struct TraitLayer {
  Label name;
  Patch patch;
  int offset = 0;  ///< ms on the time line
  double db = 0;   ///< layer gain
  double pan = 0;  ///< -100..100
  bool operator==(const TraitLayer& o) const {
    return name.en == o.name.en && patch == o.patch && offset == o.offset && db == o.db && pan == o.pan;
  }
};

/// Attack, body and tail, in that order.
std::array<TraitLayer, 3> traitLayers(const Traits& traits, TraitMode mode, uint32_t seed);

}  // namespace plinkwell
