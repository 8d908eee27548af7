// The dice's three timbre types, in type order.
#include <array>

#include "engine/dice.h"

namespace plinkwell {
namespace {

// Across the three lists each of the 30 keys in voice_pools_table.cpp appears exactly once (9 + 11
// + 10).
constexpr std::array<std::string_view, 9> roundLow{"triangle", "sine",    "pluck", "modal", "additive",
                                                   "duo",      "divider", "reed",  "comb"};
// The declared size must follow the list: a size left too large compiles and adds empty keys at
// the end.
constexpr std::array<std::string_view, 11> sharpOutline{"pulse", "fm",  "metal",   "morph", "hardSync", "pd",
                                                        "pwm",   "fm3", "formant", "xor",   "impulse"};
constexpr std::array<std::string_view, 10> roughHigh{"noise", "steps", "saw",  "lfsr",   "grains",
                                                     "delta", "fold",  "gate", "bitseq", "noiseFM"};

const std::array<TimbreFamily, 3> table{{
    {{"Round & low", "丸く低め"}, roundLow},
    {{"Sharp outline", "輪郭くっきり"}, sharpOutline},
    {{"Rough & high", "荒く高め"}, roughHigh},
}};

}  // namespace

// The view points into static storage, so it stays valid while the program runs.
std::span<const TimbreFamily> timbreFamilies() { return table; }

}  // namespace plinkwell
