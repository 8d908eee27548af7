// The catalogue and the reaction table hold what the studio's texts and guesses count on.
#include "mascot/robot_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/kinds.h"
#include "engine/voices.h"
#include "mascot/robot_reactions.h"

namespace plinkwell {
namespace {

// What one bank must span. The sets are compared whole, and the number pairs are the inclusive
// ends that the smallest and largest entry must hit exactly.
struct BankRanges {
  std::set<std::string> kinds, voices;
  double pitchMin, pitchMax, msMin, msMax;
  size_t eventsMin, eventsMax;
};

// Indexed by bank number, so the rows must stand in the catalogue's bank order. Within a row the
// names may be listed in any order, since they go into sets.
const std::array<BankRanges, 3> banks{{
    {{"coin", "power", "select", "jump", "alert"},
     {"pulse", "fm", "steps", "triangle", "metal", "pwm", "duo", "sine", "morph", "formant", "comb", "modal", "pluck",
      "saw"},
     -13,
     11,
     220,
     1040,
     2,
     5},
    {{"glitch", "hit", "alert", "jump", "select"},
     {"noise", "metal", "steps", "lfsr", "pd", "formant", "hardSync", "grains", "impulse", "xor", "comb", "fold", "fm3",
      "bitseq", "gate"},
     -10,
     7,
     355,
     1100,
     3,
     7},
    {{"select", "boom", "alert", "glitch", "jump"},
     {"triangle", "sine", "fm", "grains", "modal", "morph", "noise", "pluck", "comb", "duo", "reed", "pwm", "additive",
      "formant"},
     -15,
     1,
     620,
     1530,
     2,
     4},
}};

// The parameter is the bank number, 0 to 2.
class BankTest : public testing::TestWithParam<int> {};

// Every bank spans exactly its stated purposes, voices and ranges: no entry outside them,
// and each end of each range is reached by some entry.
TEST_P(BankTest, EntriesSpanTheBanksRanges) {
  const int b = GetParam();
  const RobotBank& bank = robotCatalog()[static_cast<size_t>(b)];
  const BankRanges& want = banks[static_cast<size_t>(b)];
  std::set<std::string> kindsSeen, voicesSeen, en, ja;
  // The start values lie far outside any expected range, so the first entry replaces them. An
  // empty bank would keep them and fail the comparisons below.
  double pitchMin = 1e9, pitchMax = -1e9, msMin = 1e9, msMax = -1e9;
  size_t evMin = 99, evMax = 0;
  for (const RobotEntry& e : bank) {
    // Adds the entry's English name to each failure reported inside this pass of the loop.
    SCOPED_TRACE(std::string(e.name.en));
    kindsSeen.emplace(e.kind);
    voicesSeen.emplace(e.voice);
    // Kind and voice are plain strings in the catalogue, so a misspelt one would compile. These
    // two lookups catch it.
    EXPECT_TRUE(findKind(e.kind)) << e.kind;
    EXPECT_GE(voiceIndex(e.voice), 0) << e.voice;
    pitchMin = std::min(pitchMin, e.pitch);
    pitchMax = std::max(pitchMax, e.pitch);
    msMin = std::min(msMin, e.ms);
    msMax = std::max(msMax, e.ms);
    evMin = std::min(evMin, e.events.size());
    evMax = std::max(evMax, e.events.size());
    for (const RobotEvent& ev : e.events) {
      // Times are fractions of the whole length: 0 <= start < end <= 1. Events may overlap, so
      // nothing here compares neighbours: in "Pocket Wakes From a Dream" the second starts at
      // 0.34, before the first ends at 0.38.
      EXPECT_LE(0, ev.start);
      EXPECT_LT(ev.start, ev.end);
      EXPECT_LE(ev.end, 1);
    }
    en.emplace(e.name.en);
    ja.emplace(e.name.ja);
  }
  // Set equality fails both ways, for a name the bank should not use and for an expected one that
  // no entry uses.
  EXPECT_EQ(kindsSeen, want.kinds);
  EXPECT_EQ(voicesSeen, want.voices);
  // Exact comparison of doubles works here because min and max return one of their inputs and do
  // no arithmetic.
  EXPECT_EQ(pitchMin, want.pitchMin);
  EXPECT_EQ(pitchMax, want.pitchMax);
  EXPECT_EQ(msMin, want.msMin);
  EXPECT_EQ(msMax, want.msMax);
  EXPECT_EQ(evMin, want.eventsMin);
  EXPECT_EQ(evMax, want.eventsMax);
  // In a bank of 20 entries, a single shared name would leave only 19 in the set.
  EXPECT_EQ(en.size(), 20u);
  EXPECT_EQ(ja.size(), 20u);
}

INSTANTIATE_TEST_SUITE_P(Banks, BankTest, testing::Values(0, 1, 2));

// A full copy of one catalogue row with its bank and index, so that a shifted or edited row shows
// up.
struct Telling {
  int bank, index;
  const char* en;
  const char* kind;
  const char* voice;
  double pitch, ms;
  std::vector<RobotEvent> events;
};

TEST(RobotCatalog, TellingRowsStandWhereTheNamesListPutsThem) {
  // Two rows from each bank: the first one, and one from further on that would move if an entry
  // were inserted or removed before it.
  const std::vector<Telling> rows{
      {0,
       0,
       "Rice Cooker Victory",
       "coin",
       "pulse",
       5,
       280,
       {{0, 0.18, 0, 0}, {0.24, 0.41, 7, 7}, {0.50, 0.91, 12, 14}}},
      {0,
       10,
       "Thermos Inherits the Throne",
       "power",
       "formant",
       1,
       880,
       {{0, 0.26, 0, 2}, {0.30, 0.48, 8, 7}, {0.53, 0.59, 12, 10}, {0.61, 0.75, 13, 13}, {0.80, 0.99, 19, 17}}},
      {1,
       0,
       "Space Shrimp Footsteps",
       "glitch",
       "noise",
       -3,
       530,
       {{0, 0.11, 8, -10}, {0.16, 0.23, 2, -13}, {0.37, 0.45, 11, -7}, {0.53, 0.61, 6, -5}, {0.77, 0.86, 9, -6}}},
      {1,
       14,
       "Wardrobe Chimes Too Fast",
       "alert",
       "comb",
       -8,
       850,
       {{0, 0.28, 4, 4},
        {0.36, 0.50, 4, 4},
        {0.53, 0.63, 5, 5},
        {0.65, 0.74, 6, 6},
        {0.76, 0.83, 7, 7},
        {0.84, 0.93, 11, 13},
        {0.94, 1, 15, 22}}},
      {2, 0, "Turnstile Sigh", "select", "triangle", -7, 696, {{0, 0.18, 8, 5}, {0.34, 0.96, 4, -14}}},
      {2,
       19,
       "Pocket Wakes From a Dream",
       "jump",
       "formant",
       -9,
       1530,
       {{0, 0.38, -11, -6}, {0.34, 0.64, 1, 10}, {0.61, 0.91, 6, -10}, {0.89, 1, -5, -24}}},
  };
  for (const Telling& row : rows) {
    const RobotEntry& e = robotCatalog()[static_cast<size_t>(row.bank)][static_cast<size_t>(row.index)];
    SCOPED_TRACE(row.en);
    EXPECT_EQ(e.name.en, row.en);
    EXPECT_EQ(e.kind, row.kind);
    EXPECT_EQ(e.voice, row.voice);
    EXPECT_EQ(e.pitch, row.pitch);
    EXPECT_EQ(e.ms, row.ms);
    // An assertion rather than an expectation, because the loop below indexes the entry's events
    // by the expected count.
    ASSERT_EQ(e.events.size(), row.events.size());
    for (size_t j = 0; j < row.events.size(); ++j) {
      EXPECT_EQ(e.events[j].start, row.events[j].start);
      EXPECT_EQ(e.events[j].end, row.events[j].end);
      EXPECT_EQ(e.events[j].from, row.events[j].from);
      EXPECT_EQ(e.events[j].to, row.events[j].to);
    }
  }
  // The last entry of each bank and a Japanese name, against the names list.
  EXPECT_EQ(robotCatalog()[0][19].name.ja, "冷凍庫の春一番");
  EXPECT_EQ(robotCatalog()[1][19].name.en, "Pixel Stuck in a Groove");
  EXPECT_EQ(robotCatalog()[2][17].name.en, "Soda’s Last Bubble");
}

TEST(RobotReactions, FortyEightKeysInOrderWithTheirFaces) {
  const auto all = robotReactions();
  // Stops the test on a wrong size, since fixed positions up to 47 are read below.
  ASSERT_EQ(all.size(), 48u);
  // Positions 23 and 24 stand on either side of the border where the "extra-" keys begin.
  const std::vector<std::pair<size_t, const char*>> keys{
      {0, "bob"}, {2, "smoke"}, {9, "yawn"}, {22, "label"}, {23, "tiptoe"}, {24, "extra-ruler"}, {47, "extra-trophy"}};
  for (const auto& [i, key] : keys) EXPECT_EQ(all[i].key, key) << i;
  const std::set<std::string_view> faces{"smug", "wink", "panic", "dizzy", "blank", "sleep", "angry"};
  std::set<std::string_view> unique;
  for (size_t i = 0; i < all.size(); ++i) {
    const RobotReaction& r = all[i];
    EXPECT_TRUE(faces.count(r.face)) << r.key;
    // Compares two truth values, so it fails for an "extra-" key before 24 and for a plain key
    // from 24 on.
    EXPECT_EQ(r.key.starts_with("extra-"), i >= 24) << r.key;
    EXPECT_GE(r.motionMs, 1700) << r.key;
    EXPECT_LE(r.motionMs, 3200) << r.key;
    EXPECT_FALSE(r.line.en.empty());
    EXPECT_FALSE(r.line.ja.empty());
    // The robot speaks English in capitals only.
    EXPECT_TRUE(std::none_of(r.line.en.begin(), r.line.en.end(), [](char c) { return c >= 'a' && c <= 'z'; })) << r.key;
    unique.insert(r.key);
    // The lookup returns the first match, so a duplicated key would fail here at its second
    // position.
    EXPECT_EQ(robotReactionIndex(r.key), i);
  }
  EXPECT_EQ(unique.size(), 48u);
  EXPECT_EQ(all[30].line.en, "FIRST PRIZE. AWARDED BY ME.");
  EXPECT_EQ(all[30].line.ja, "自己採点、一等賞デス。採点者モ私デス。");
  EXPECT_EQ(all[22].line.en, "I PUT A “CORRECT” STICKER ON IT. NOW IT IS CORRECT.");
  // A well-formed prefix is not enough to make a key known.
  EXPECT_FALSE(robotReactionIndex("extra-unknown"));
}

}  // namespace
}  // namespace plinkwell
