// The mascot's guess: three catalogue entries chosen from the typed text and the turn, made
// into recipes with the seeds of this guess.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/patch.h"
#include "mascot/robot_catalog.h"

namespace plinkwell {

/// hash = (31 * hash + c) mod 2^32 over the text's code points.
uint32_t robotTextHash(std::u32string_view text);

/// The entry of bank `slot` (0..2) for a text's hash at `turn`: (salt + turn * step) mod 20,
/// where every step is coprime to 20, so 20 successive turns visit all 20 entries once.
int robotVariant(uint32_t hash, int turn, int slot);

/// 0 for the first guess of an offer, then the previous turn + 1 modulo 20.
int nextRobotTurn(std::optional<int> previous);

/// The text panel's pacing held to 0.65..1.65; anything that is not a number counts as 1.
double robotPace(double pacing);

/// One candidate of a guess: where it came from and its recipe.
struct RobotPick {
  int slot = 0;
  int variant = 0;
  Patch p;
};

/// The recipe of catalogue entry `entry` for seed `seed`: the purpose's recipe with the
/// entry's length (paced and jittered) and the entry's events, nudged by the text's length
/// in code points.
Patch robotPatch(const RobotEntry& entry, uint32_t seed, double pace, size_t codePoints);

/// The three candidates of guess `turn` for `text` (trimmed, NFKC-normalised).
std::array<RobotPick, 3> robotGuess(std::u32string_view text, int turn, const std::array<uint32_t, 3>& seeds,
                                    double pacing);

}  // namespace plinkwell
