// Fresh seeds as they cross in a request: 32-bit unsigned whole numbers, drawn by the caller.
#pragma once

#include <array>
#include <cstdint>

#include "engine/json/json_reader.h"

namespace plinkwell {

/// One seed; anything else, text and null included, is refused with the rule's message.
inline constexpr NumberRule seedRule{.name = "seeds",
                                     .acceptLo = 0,
                                     .acceptHi = 4294967295.0,
                                     .whole = true,
                                     .mistyped = Mistyped::asRefused,
                                     .refusal = "expected 32-bit unsigned whole numbers"};

/// The member "seeds" of `object`: a list of exactly three seeds ("seeds: expected three
/// seeds" otherwise). Zeros after a failure.
std::array<uint32_t, 3> threeSeeds(JsonReader& r, const Json& object);

}  // namespace plinkwell
