// The base voices and effect values a reference's sound type gives an interface set.
#pragma once

#include <string_view>

namespace plinkwell {

struct FamilyBaseProfile {
  std::string_view character;
  std::string_view voice;
  double drive, noise, bits, edge;
};

/// The profile of `character`; any other value reads as tone.
const FamilyBaseProfile& familyBaseProfile(std::string_view character);

}  // namespace plinkwell
