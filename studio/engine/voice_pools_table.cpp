// The Auto voice rotation: one voice per candidate A, B, C, ten triples.
#include <array>

#include "engine/broad_set.h"

namespace plinkwell {
namespace {

constexpr std::array<std::array<std::string_view, 3>, 10> table{{
    {"pulse", "fm", "noise"},
    {"triangle", "pwm", "lfsr"},
    {"sine", "duo", "delta"},
    {"saw", "divider", "grains"},
    {"steps", "fm3", "comb"},
    {"metal", "formant", "xor"},
    {"pluck", "fold", "bitseq"},
    {"modal", "gate", "impulse"},
    {"additive", "morph", "reed"},
    {"hardSync", "pd", "noiseFM"},
}};

}  // namespace

std::span<const std::array<std::string_view, 3>> pools() { return table; }

}  // namespace plinkwell
