// Variations of a kept sound: near (same rhythm and pitch, new timbre) and bold.
#pragma once

#include <array>
#include <cstdint>

#include "engine/label.h"
#include "engine/patch.h"

namespace plinkwell {

/// A variation of `base` for candidate `index` (0, 1, 2), `amount` in percent (10..100).
/// Keeps the base's kind, seed and editGainDb; with `wide` it is wideMutate().
Patch mutate(const Patch& base, double amount, uint32_t seed, int index, bool wide);

/// The bold variation: new voice route, effects, timing, pitch, length and timbre.
Patch wideMutate(const Patch& base, double amount, uint32_t seed, int index);

/// Descriptions of the three variations, per style.
const std::array<Label, 3>& wideVariationLabels();
const std::array<Label, 3>& nearVariationLabels();

}  // namespace plinkwell
