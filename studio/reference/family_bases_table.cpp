/*
 * Looks up the voice and effect values for a sound type by comparing its name with six fixed rows.
 */
#include "reference/family_bases_table.h"

#include <array>

namespace plinkwell {
namespace {

constexpr std::array<FamilyBaseProfile, 6> profiles{{
    {"tone", "triangle", 3, 3, 15, 0.50},
    {"metal", "fm", 8, 5, 12, 0.72},
    {"grit", "steps", 16, 32, 7, 0.62},
    {"air", "triangle", 3, 36, 14, 0.38},
    {"impact", "sine", 17, 12, 13, 0.32},
    {"mechanic", "pulse", 12, 9, 9, 0.64},
}};

}  // namespace

const FamilyBaseProfile& familyBaseProfile(std::string_view character) {
  for (const FamilyBaseProfile& p : profiles)
    if (p.character == character) return p;
  // An unlisted name gets the first row, so "tone" has to stay at the top of the table.
  return profiles[0];
}

}  // namespace plinkwell
