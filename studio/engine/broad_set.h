// The recipe side of "Generate 3 new sounds": purpose, voices and patterns of a new set.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/patch.h"
#include "engine/pattern_bank.h"
#include "engine/result.h"

namespace plinkwell {

/// The Auto voice rotation: set k uses triple k mod 10; every voice appears once.
std::span<const std::array<std::string_view, 3>> pools();

struct BroadRequest {
  std::string kind = "auto";        ///< a purpose key or "auto"
  std::string voice = "auto";       ///< a voice key or "auto"
  std::optional<int> pattern;       ///< 0..11, or nothing for Auto
  double pitch = 0;                 ///< semitones
  double length = 100;              ///< percent
  std::array<uint32_t, 3> seeds{};  ///< fresh seeds s0, s1, s2
  int batch = 0;                    ///< sets made by this generator so far
  std::optional<std::string> lastAutoPurpose;
  PatternDeck deck;  ///< per-purpose pattern decks, kept by the caller
};

struct BroadSet {
  std::string kind;  ///< the purpose of the set
  std::array<Patch, 3> recipes;
  std::array<int, 3> patterns;
  PatternDeck deck;  ///< the decks after drawing
  std::optional<std::string> lastAutoPurpose;
};

/// The purpose an Auto set takes: the kinds in table order without the last Auto purpose,
/// at position s0 mod their count.
std::string_view autoPurpose(uint32_t s0, const std::optional<std::string>& lastAutoPurpose);

/// The three recipes of a new set. Keys are checked: an unknown purpose, voice or pattern
/// number gives an error naming it.
Result<BroadSet> broadSet(BroadRequest request);

}  // namespace plinkwell
