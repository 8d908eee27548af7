// The matched interface set: eight cues that share one source sound's voice, timbre,
// effects and register, each with its own fixed phrase and length.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/label.h"
#include "engine/patch.h"
#include "reference/traits.h"

namespace plinkwell {

inline constexpr int familySize = 8;

/// (start, end, from, to, level): fractions of the length, semitones, 0..1.
struct FamilyNote {
  double start, end, from, to, level;
};

struct FamilyMember {
  std::string_view key;  ///< "confirm", "menu-open", ...; files are "vq-ui-" + key + ".wav"
  Label name;
  std::span<const FamilyNote> phrase;
  double recipeSeconds;  ///< length when built from one recipe
  double mixMs;          ///< length when built from a mix
  double pitchOffset;    ///< semitones
};

/// The eight members in set order (cards, seeds, archive).
std::span<const FamilyMember> familyMembers();

/// "vq-ui-" + key + ".wav".
std::string familyFileName(int i);

/// Member i's recipe from a base recipe: the base's voice, timbre, effects (clamped) and
/// register, the `select` purpose, member i's phrase shifted by a seeded drift of -1..1.
Patch familyPatch(const Patch& base, int i, uint32_t seed);

/// A base recipe from trait labels alone (character, reg, size, attack, tail, bright).
Patch referenceFamilyBase(const Traits& t, uint32_t seed);

/// The eight rendered members of a set built from `source`, whatever recipe that is (a
/// candidate, any kept sound, or a reference base); member i takes seeds[i].
std::vector<Entry> buildFamily(const Patch& source, std::span<const uint32_t, familySize> seeds, Lang lang);

}  // namespace plinkwell
