// The recipe generator of the eight classic purposes.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/patch.h"

namespace plinkwell {

/// A new recipe for purpose `kind` with `voice`, `pitch` (semitones, stored unchanged),
/// `len` (percent of the purpose's length) and `seed`. A derived purpose is made by the
/// pattern bank with pattern number seed mod 12. Keys must come from the tables.
Patch patch(std::string_view kind, std::string_view voice, double pitch, double len, uint32_t seed);

}  // namespace plinkwell
