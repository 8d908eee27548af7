// The guess: which entries a text and a turn pick, and the recipes made from them.
#include "mascot/robot_guess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/rng.h"

namespace plinkwell {
namespace {

// The last letters run, texts[4], is read by position in the hash test, so an entry added before
// it would change what that test covers.
const std::vector<std::u32string> texts{
    U"hello world",
    U"a",
    U"わからない言葉",
    U"🤖 beep?",
    U"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz",
    U"42",
    U"Calm but somehow purple",
};

// Each slot gathers its variants in a set, so a size of 20 after twenty turns proves that none
// repeated. For a walk of the form (salt + turn * step) % 20 this needs a step that shares no
// factor with 20: a step of 5 would reach only 4 entries.
TEST(RobotGuess, TwentyTurnsVisitEveryEntryOfEveryBankOnce) {
  for (const std::u32string& text : texts) {
    std::array<std::set<int>, 3> seen;
    // Empty means that no guess was made yet, and the first call must turn it into 0.
    std::optional<int> turn;
    for (int k = 0; k < 20; ++k) {
      turn = nextRobotTurn(turn);
      EXPECT_EQ(*turn, k);
      const auto picks = robotGuess(text, *turn, {1u + k, 2u, 3u}, 1);
      for (const RobotPick& pick : picks) seen[static_cast<size_t>(pick.slot)].insert(pick.variant);
    }
    for (const auto& bank : seen) EXPECT_EQ(bank.size(), 20u);
    // The 21st guess starts the walk again.
    EXPECT_EQ(nextRobotTurn(turn), 0);
  }
}

// The second call changes all three seeds and the pace, and only the choice of entry is compared.
// Lengths and note values may differ, since they come from the seeds' draws.
TEST(RobotGuess, SameTextAndTurnPickTheSameEntriesWhateverTheSeeds) {
  for (const std::u32string& text : texts) {
    for (int turn : {0, 1, 7, 19}) {
      const auto a = robotGuess(text, turn, {1, 2, 3}, 1);
      const auto b = robotGuess(text, turn, {0xdeadbeef, 77, 4000000000u}, 1.43);
      for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(a[i].slot, static_cast<int>(i));
        EXPECT_EQ(a[i].variant, b[i].variant);
        EXPECT_EQ(a[i].p.kind, b[i].p.kind);
        EXPECT_EQ(a[i].p.voice, b[i].p.voice);
      }
    }
  }
}

TEST(RobotGuess, HashAndStepsFollowTheCodePoints) {
  // "ab": 31 * 97 + 98 = 3105. Bank 0: salt 3105, step index (3105 >> 3) & 7 = 4, step 11.
  EXPECT_EQ(robotTextHash(U"ab"), 3105u);
  // Turn 0 leaves the salt alone, 3105 % 20 = 5; turn 1 adds one step of 11, 3116 % 20 = 16.
  EXPECT_EQ(robotVariant(3105, 0, 0), 5);
  EXPECT_EQ(robotVariant(3105, 1, 0), 16);
  // Bank 1: salt 3105 >> 8 = 12, step index (3105 >> 8) & 7 = 4, step 11; bank 2: salt 0,
  // step index (3105 >> 13) & 7 = 0, step 1.
  EXPECT_EQ(robotVariant(3105, 2, 1), (12 + 22) % 20);
  EXPECT_EQ(robotVariant(3105, 3, 2), 3);
  // An emoji is one code point, not two UTF-16 units; the sum wraps modulo 2^32.
  EXPECT_EQ(robotTextHash(U"🤖"), 0x1F916u);
  // Reducing after each character in 64 bits gives the same value as letting a 32-bit sum wrap,
  // because 31 times a 32-bit number plus a character still fits.
  uint64_t wide = 0;
  for (char32_t c : texts[4]) wide = (31 * wide + c) % 4294967296ull;
  EXPECT_EQ(robotTextHash(texts[4]), wide);
  // The top three bits of the index are all set, giving step 19. The sum must be taken in more
  // than 32 bits: here it yields 16, while a wrapped one would be 360 and yield 0.
  EXPECT_EQ(robotVariant(0xffffffffu, 19, 0), static_cast<int>((0xffffffffull + 19ull * 19) % 20));
}

TEST(RobotGuess, PacingIsHeldToItsRange) {
  // NaN falls back to the neutral pace 1, not to a bound, while minus infinity is held at the
  // lower one.
  const std::vector<std::pair<double, double>> rows{{1, 1},    {0.72, 0.72},      {1.43, 1.43},     {0.1, 0.65},
                                                    {9, 1.65}, {std::nan(""), 1}, {-INFINITY, 0.65}};
  for (const auto& [in, out] : rows) EXPECT_EQ(robotPace(in), out) << in;
}

TEST(RobotGuess, RecipeTakesTheEntrysLengthAndEventsWithTheSeedsDraws) {
  const RobotEntry& entry = robotCatalog()[1][14];  // seven events
  const uint32_t seed = 123456789;
  for (const auto& [pace, codePoints] : std::vector<std::pair<double, size_t>>{{1, 0}, {0.72, 3}, {1.43, 9}}) {
    const Patch p = robotPatch(entry, seed, pace, codePoints);
    // A second generator with the same seed replays the recipe's draws, so their order is part of
    // what is tested: one for the length, then for each event its end pitch before its curve.
    Rng r = rng(seed);
    EXPECT_EQ(p.kind, "alert");
    EXPECT_EQ(p.voice, "comb");
    EXPECT_EQ(p.pitch, -8);
    EXPECT_EQ(p.seed, seed);
    // A draw of 0.5 makes the bracket 1, so at pace 1 the entry gets 40800 samples.
    EXPECT_EQ(p.n, static_cast<int>(std::floor(48000.0 * 0.85 * pace * (0.94 + 0.12 * r()) + 0.5)));
    ASSERT_EQ(p.events.size(), 7u);
    // The text's length moves only the start pitch: 0, 3 and 9 code points give -1.2, 0.6 and 1.2
    // semitones.
    const double shift = 0.6 * (static_cast<double>(codePoints % 5) - 2);
    for (size_t j = 0; j < 7; ++j) {
      const Event& e = p.events[j];
      EXPECT_EQ(e.start, entry.events[j].start);
      EXPECT_EQ(e.end, entry.events[j].end);
      EXPECT_DOUBLE_EQ(e.from, entry.events[j].from + shift);
      EXPECT_DOUBLE_EQ(e.to, entry.events[j].to + (r() - 0.5) * 2);
      EXPECT_DOUBLE_EQ(e.curve, 0.8 + 0.55 * r());
      EXPECT_DOUBLE_EQ(e.level, 1 - 0.085 * static_cast<double>(j));
      EXPECT_FALSE(e.voice);
    }
  }
}

TEST(RobotGuess, EachCandidateUsesItsOwnSeed) {
  const auto picks = robotGuess(U"hello world", 0, {11, 22, 33}, 1);
  for (size_t i = 0; i < 3; ++i) {
    const RobotEntry& entry = robotCatalog()[i][static_cast<size_t>(picks[i].variant)];
    // The seeds 11, 22 and 33 equal 11 * (i + 1); the last argument, also 11, is the code point
    // count of "hello world".
    EXPECT_EQ(picks[i].p, robotPatch(entry, static_cast<uint32_t>(11 * (i + 1)), 1, 11));
  }
}

}  // namespace
}  // namespace plinkwell
