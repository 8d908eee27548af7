/*
 * Checks the dice: randomDirections() turns one seed into three candidates, one per timbre type,
 * and refillDiceBag() decides when the mascot gets its turn. Ranges are swept over many seeds, and
 * one seed is also replayed draw by draw against a separate generator. That replay ties the tests
 * to the order of draws, so adding, dropping or moving a draw changes what later draws mean and
 * breaks it.
 */
#include "engine/dice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "engine/kinds.h"
#include "engine/numbers.h"
#include "engine/pattern_bank.h"
#include "engine/rng.h"

namespace plinkwell {
namespace {

// The type number doubles as the index into timbreFamilies(), so the order of the families there
// matters.
bool inFamily(const std::string& voice, int type) {
  const auto members = timbreFamilies()[static_cast<size_t>(type)].voices;
  return std::find(members.begin(), members.end(), voice) != members.end();
}

TEST(Dice, FamiliesCoverEveryVoiceOnce) {
  std::set<std::string_view> seen;
  size_t count = 0;
  for (const TimbreFamily& f : timbreFamilies()) {
    count += f.voices.size();
    seen.insert(f.voices.begin(), f.voices.end());
  }
  // Both numbers are needed: the plain count alone would still be 30 if one voice were listed
  // twice and another left out, but the set would then shrink.
  EXPECT_EQ(count, 30u);
  EXPECT_EQ(seen.size(), 30u);
}

TEST(Dice, FaceIsSeedModSixPlusOne) {
  // The largest seed leaves 3 when divided by 6, so it shows face 4.
  const std::array<std::pair<uint32_t, int>, 4> rows{{{0, 1}, {5, 6}, {6, 1}, {0xffffffffu, 4}}};
  for (auto [seed, face] : rows) EXPECT_EQ(diceFace(seed), face) << seed;
}

// Over many seeds: one candidate per type, voices from their family, each type's pitch, length
// and effects in its bands, three different purposes.
TEST(Dice, AnyPurposeGivesThreeTypesAndThreePurposes) {
  Rng seeds = rng(2024);
  for (int roll = 0; roll < 300; ++roll) {
    const uint32_t seed = static_cast<uint32_t>(seeds() * 4294967296.0);
    auto set = randomDirections("all", "", seed);
    ASSERT_TRUE(set) << set.error();
    std::set<int> types;
    std::set<std::string> purposes;
    for (const DiceCandidate& c : *set) {
      types.insert(c.type);
      purposes.insert(c.recipe.kind);
      EXPECT_TRUE(inFamily(c.recipe.voice, c.type)) << c.recipe.voice << " in type " << c.type;
      const Fx& fx = c.recipe.fx;
      if (c.type == 0) {
        EXPECT_TRUE(fx.filter >= 2600 && fx.filter <= 5400 && fx.attack >= 3 && fx.attack <= 10 && fx.release >= 18 &&
                    fx.release <= 52);
      } else if (c.type == 1) {
        EXPECT_TRUE(fx.sweep >= 82 && fx.sweep <= 153 && fx.drive >= 6 && fx.drive <= 31);
      } else {
        EXPECT_TRUE(fx.bits >= 5 && fx.bits <= 9 && fx.noise >= 25 && fx.noise <= 62 && fx.echo >= 2 && fx.echo <= 28);
      }
      EXPECT_GE(c.pattern, 0);
      EXPECT_LT(c.pattern, 12);
      EXPECT_FALSE(c.patternName.en.empty());
    }
    EXPECT_EQ(types.size(), 3u);
    EXPECT_EQ(purposes.size(), 3u);
  }
}

TEST(Dice, KeepSelectedPurposeGivesThreePatternsOfIt) {
  for (uint32_t seed : {1u, 77u, 0xdeadbeefu}) {
    auto set = randomDirections("locked", "coin", seed);
    ASSERT_TRUE(set);
    std::set<int> patterns;
    for (const DiceCandidate& c : *set) {
      EXPECT_EQ(c.recipe.kind, "coin");
      patterns.insert(c.pattern);
    }
    EXPECT_EQ(patterns.size(), 3u);
    // The locked order is the purpose's shuffle under the seed's own sub-seed.
    const std::vector<int> order = pickPatterns("coin", seed ^ 0x6d97742eu);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ((*set)[i].pattern, order[i]);
  }
}

// The draw order is part of the behaviour: replay the first candidate's draws by hand.
TEST(Dice, DrawsFollowTheFixedOrder) {
  const uint32_t seed = 123456789u;
  Rng R = rng(seed);
  std::array<int, 3> types{0, 1, 2};
  // A shuffle from the end that takes two draws: the first picks among three places, the second
  // among the two left.
  for (int i = 2; i >= 1; --i)
    std::swap(types[static_cast<size_t>(i)], types[static_cast<size_t>(std::floor(R() * (i + 1)))]);
  const size_t kindAt = static_cast<size_t>(std::floor(R() * 30));
  const auto family = timbreFamilies()[static_cast<size_t>(types[0])].voices;
  const std::string_view voice = family[static_cast<size_t>(std::floor(R() * static_cast<double>(family.size())))];
  // All three pitches and then all three lengths are drawn, though only those of the candidate's
  // type are used. Braced lists are evaluated left to right, so this takes six draws in a fixed
  // order. Drawing only the needed pair would shift the pattern and the recipe seed that follow.
  // Type 0, for example, gets a pitch from -15 to -7 and a length from 119 to 183 percent.
  std::array<double, 3> pitch{roundHalfUp(-15 + R() * 8), roundHalfUp(-4 + R() * 9), roundHalfUp(7 + R() * 7)};
  std::array<double, 3> length{roundHalfUp(119 + R() * 64), roundHalfUp(83 + R() * 38), roundHalfUp(53 + R() * 33)};
  const int pattern = static_cast<int>(std::floor(R() * 12));
  const uint32_t recipeSeed = static_cast<uint32_t>(std::floor(R() * 4294967296.0));

  auto set = randomDirections("all", "", seed);
  ASSERT_TRUE(set);
  const DiceCandidate& first = (*set)[0];
  const size_t t = static_cast<size_t>(types[0]);
  EXPECT_EQ(first.type, types[0]);
  EXPECT_EQ(first.recipe.kind, kinds()[kindAt].key);
  EXPECT_EQ(first.recipe.voice, voice);
  EXPECT_EQ(first.pattern, pattern);
  EXPECT_EQ(first.recipe.seed, recipeSeed);
  // The events, length and pitch must match a plain pattern recipe. The effects are not compared
  // here; their bands for each type are checked in the test over many rolls.
  Patch expected = patternPatch(first.recipe.kind, voice, pitch[t], length[t], recipeSeed, pattern);
  EXPECT_EQ(first.recipe.events, expected.events);
  EXPECT_EQ(first.recipe.n, expected.n);
  EXPECT_EQ(first.recipe.pitch, expected.pitch);
  EXPECT_EQ(randomDirections("all", "", seed)->at(2).recipe, (*set)[2].recipe);
  EXPECT_EQ(diceDescription(first, Lang::en), std::string(patternBankLabel(first.recipe.kind, pattern).en) + " · " +
                                                  std::string(timbreFamilies()[t].name.en));
}

TEST(Dice, RefusesUnknownScopeAndPurpose) {
  EXPECT_EQ(randomDirections("some", "", 1).error(), "scope: expected all or locked");
  EXPECT_EQ(randomDirections("locked", "nope", 1).error(), "kind: unknown purpose \"nope\"");
}

TEST(Dice, BagHoldsOneMascotTurnNeverFirstAfterOne) {
  std::set<size_t> fresh, after;
  for (uint32_t seed = 0; seed < 400; ++seed) {
    for (bool afterMascot : {false, true}) {
      // The unsigned product wraps modulo 2^32, which spreads the small loop counter over the
      // whole seed range.
      const auto bag = refillDiceBag(seed * 2654435761u, afterMascot);
      EXPECT_EQ(std::count(bag.begin(), bag.end(), true), 1);
      const size_t at = static_cast<size_t>(std::find(bag.begin(), bag.end(), true) - bag.begin());
      (afterMascot ? after : fresh).insert(at);
    }
  }
  // Equality of the sets demands two things: no forbidden position turns up, and each allowed one
  // does at least once in the 400 seeds. After a mascot, position 0 is forbidden, so two mascot
  // turns never touch across a refill.
  EXPECT_EQ(fresh, (std::set<size_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(after, (std::set<size_t>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace plinkwell
