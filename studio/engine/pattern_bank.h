// Twelve named gestures per purpose, and the recipes made from them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kinds.h"
#include "engine/label.h"
#include "engine/patch.h"

namespace plinkwell {

/// One gesture row: positions in 0..1 of the sound's length, pitches in semitones.
struct GestureRow {
  double start, end, from, to;
  double level = 1;
};

struct Pattern {
  Label name;
  std::vector<GestureRow> rows;  ///< 1..7 rows in time order of their starts
  double scale = 1;              ///< multiplies the purpose's duration
};

/// The bank's row of one purpose.
struct BankRow {
  std::string_view kind;
  Group group;
  double hz;
  double duration;                ///< seconds at 100 % (0.14 for the classic select)
  std::string_view base;          ///< classic purpose, empty for the classic eight
  std::vector<Pattern> patterns;  ///< always twelve
};

/// All 30 rows in bank order (jump .. motor, then gameOver .. waterSplash), computed gestures
/// included; built once on first use and never changed afterwards.
std::span<const BankRow> bank();
const BankRow* findBankRow(std::string_view kind);

/// The recipe for pattern `choice` (0..11) of `kind`, with `voice`, `pitch` (semitones), `len`
/// (percent of the purpose's duration) and `seed`; deterministic in its arguments. Effect and
/// timbre settings come from the purpose's classic recipe, events and length from the pattern.
/// An unknown `kind` or a `choice` outside 0..11 gives an empty recipe (empty `kind`).
Patch patternPatch(std::string_view kind, std::string_view voice, double pitch, double len, uint32_t seed,
                   int choice = 0);

/// The twelve pattern numbers of a purpose, shuffled by `seed` (Fisher-Yates).
std::vector<int> pickPatterns(std::string_view kind, uint32_t seed);

/// Per purpose, the pattern numbers not yet used in its current round. The caller keeps it.
using PatternDeck = std::map<std::string, std::vector<int>, std::less<>>;

/// Removes and returns the first three numbers of the purpose's deck, after refilling it with
/// pickPatterns(kind, seed) when it is absent or empty. A deck restored with one or two numbers
/// left gives only those. An unknown `kind` gives nothing and leaves `deck` as it was.
std::vector<int> nextPatterns(PatternDeck& deck, std::string_view kind, uint32_t seed);

/// The name of pattern `n` of `kind`; empty texts for an unknown purpose or number.
Label patternBankLabel(std::string_view kind, int n);

/// What the maker's hint says of a chosen pattern.
struct PatternTraits {
  int events;        ///< number of rows
  bool overlapping;  ///< some row starts before an earlier row ends
  bool longPause;    ///< some row starts more than 0.13 after the row just before it ends
};
PatternTraits patternTraits(const Pattern& pattern);

/// The maker's hint for a chosen pattern: "3 events · Long pause" (Japanese "3発 ・ 長めの間あり").
std::string patternHint(const Pattern& pattern, Lang lang);

}  // namespace plinkwell
