// The dice: three clearly different random sounds from one seed, and the bag of turns that
// decides when the mascot rolls.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/label.h"
#include "engine/patch.h"
#include "engine/result.h"

namespace plinkwell {

/// A timbre type of the dice: its name on the card and the voices it picks from.
struct TimbreFamily {
  Label name;
  std::span<const std::string_view> voices;
};

/// Types 0 ("Round & low"), 1 ("Sharp outline") and 2 ("Rough & high").
std::span<const TimbreFamily> timbreFamilies();

struct DiceCandidate {
  Patch recipe;       ///< its seed is the entry's id
  int type = 0;       ///< index into timbreFamilies()
  int pattern = 0;    ///< pattern number of the purpose, 0..11
  Label patternName;  ///< of the pattern bank
  Label familyName;   ///< of timbreFamilies()
};

/// The entry's description: the pattern's name + " · " + the family's name.
std::string diceDescription(const DiceCandidate& candidate, Lang lang);

/// The face a roll shows: seed mod 6 + 1.
int diceFace(uint32_t seed);

/// Three candidates of the three timbre types in a shuffled order. `scope` "all" gives three
/// different purposes; "locked" gives `fixed` with three different patterns. An unknown scope
/// or (for "locked") purpose is an error naming it.
Result<std::array<DiceCandidate, 3>> randomDirections(std::string_view scope, std::string_view fixed, uint32_t seed);

/// A refilled bag of five turns, true marking the one mascot turn. After a mascot turn it
/// stands at places 2 to 5, so the mascot never rolls twice in a row.
std::array<bool, 5> refillDiceBag(uint32_t seed, bool afterMascotTurn);

}  // namespace plinkwell
