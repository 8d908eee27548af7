// Random compositions: whole multi-layer arrangements for a purpose, from the role table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/label.h"
#include "layers/layer.h"

namespace plinkwell {

struct Composition {
  std::string kind;
  int style = 0;  ///< index into the group's five styles
  std::vector<Layer> layers;
};

/// A composition for purpose `kind` drawn from rng(seed). `skip` (-1 for none) is a style to
/// avoid when another fits; `fixedCount` 1..12 fixes the layer count (0: the style's own;
/// above 12: 12).
/// Names are the roles' labels in `lang`; ids come from `words`, not from the seed. An unknown
/// purpose gives an empty composition.
Composition randomComposition(std::string_view kind, uint32_t seed, int skip, int fixedCount, Lang lang,
                              const WordSource& words);

/// The purpose of "Build random mix" on Auto: index w0 mod n of the purpose table without
/// `lastKind` (empty: none left out).
std::string_view randomMixPurpose(uint32_t w0, std::string_view lastKind);

/// The layer count of "Random": 1 + floor(first draw of rng(w2) × 12).
int randomMixCount(uint32_t w2);

}  // namespace plinkwell
