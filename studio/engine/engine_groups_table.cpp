// The voice menu groups and their members, in menu order.
#include <array>

#include "engine/engine_menus.h"

namespace plinkwell {
namespace {

// The declared sizes are part of the contract: a size larger than its list would leave empty keys
// at the end of a menu. The four sizes add up to 30.
constexpr std::array<std::string_view, 11> basic{"pulse", "triangle", "saw", "sine",   "steps",  "pwm",
                                                 "delta", "divider",  "xor", "bitseq", "impulse"};
constexpr std::array<std::string_view, 9> modulation{"fm",  "metal", "morph", "hardSync", "pd",
                                                     "duo", "fold",  "gate",  "fm3"};
constexpr std::array<std::string_view, 6> instruments{"pluck", "modal", "additive", "formant", "comb", "reed"};
constexpr std::array<std::string_view, 4> noises{"noise", "lfsr", "grains", "noiseFM"};

// Each group holds a span over an array above, not a copy, so those arrays need static storage.
constexpr std::array<EngineGroup, 4> groups{{
    {{"Basic Waveforms", "基本波形"}, basic},
    {{"Modulation & Motion", "変調・動き"}, modulation},
    {{"Instruments & Resonance", "楽器・共鳴"}, instruments},
    {{"Noise & Grains", "ノイズ・粒子"}, noises},
}};

}  // namespace

// The span refers to static data and stays valid for the whole run.
std::span<const EngineGroup> engineGroups() { return groups; }

}  // namespace plinkwell
