// The reaction deck and sightings: fresh reactions first, no repeats, restore and merge.
#include "mascot/robot_deck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "mascot/robot_reactions.h"

namespace plinkwell {
namespace {

// The keys in table order, copied into strings because the deck functions take strings.
std::vector<std::string> allKeys() {
  std::vector<std::string> keys;
  for (const RobotReaction& r : robotReactions()) keys.emplace_back(r.key);
  return keys;
}

// Draws as the page does: every drawn reaction is recorded as sighted.
std::vector<std::string> drawMany(int count, std::vector<std::string>& sightings, uint32_t seed) {
  // The deck starts empty, so the first draw has to fill it from the sightings passed in.
  RobotDeck state;
  std::vector<std::string> drawn;
  for (int k = 0; k < count; ++k) {
    // The multiplier is odd, so each draw gets a different seed modulo 2^32. The seed only matters
    // on a draw that finds the deck empty.
    drawn.push_back(nextRobotReaction(state, sightings, seed + static_cast<uint32_t>(k) * 2654435761u));
    // Recorded after the draw and through the reference, so the next refill and the caller both
    // see it.
    sightings = mergedRobotSightings(sightings, {drawn.back()});
  }
  return drawn;
}

TEST(RobotDeck, AFreshProfileSeesAll48BeforeAnyRepeat) {
  // With 0xfffffffe the sum in drawMany wraps, which is well defined for unsigned values.
  for (uint32_t seed : {0u, 1u, 99u, 0xfffffffeu}) {
    std::vector<std::string> sightings;
    const auto drawn = drawMany(48, sightings, seed);
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), 48u) << seed;
    EXPECT_EQ(sightings.size(), 48u);
  }
}

TEST(RobotDeck, NeverSeenReactionsComeFirst) {
  const auto keys = allKeys();
  // Thirty sighted keys leave 18 unseen, exactly the number drawn below. A 19th draw would reach
  // the sighted part.
  std::vector<std::string> sightings(keys.begin(), keys.begin() + 30);
  const std::set<std::string> seenBefore(sightings.begin(), sightings.end());
  auto copy = sightings;
  const auto drawn = drawMany(18, copy, 7);
  for (const std::string& key : drawn) EXPECT_FALSE(seenBefore.count(key)) << key;
  EXPECT_EQ(copy.size(), 48u);
}

TEST(RobotDeck, NoReactionComesTwiceInARowAcrossDecks) {
  for (uint32_t seed : {3u, 12345u, 0x80000000u}) {
    std::vector<std::string> sightings;
    // 576 draws make twelve full decks, so the comparison below also covers the eleven joins
    // between one deck and the next.
    const auto drawn = drawMany(48 * 12, sightings, seed);
    for (size_t k = 1; k < drawn.size(); ++k) ASSERT_NE(drawn[k], drawn[k - 1]) << seed << " at " << k;
    // Every deck after the first still holds all 48.
    for (size_t d = 0; d < 12; ++d)
      EXPECT_EQ(std::set<std::string>(drawn.begin() + 48 * d, drawn.begin() + 48 * (d + 1)).size(), 48u);
  }
}

TEST(RobotDeck, ADeckIsTheShuffledSightedKeysThenTheShuffledUnseen) {
  const std::vector<std::string> sightings{"bob", "extra-trophy", "nonsense"};
  // "nonsense" is not in the table and is dropped, so the sighted part is the first two cards and
  // the 46 unseen ones follow.
  const auto deck = shuffledRobotDeck(sightings, 42);
  ASSERT_EQ(deck.size(), 48u);
  EXPECT_EQ(std::set<std::string>(deck.begin(), deck.begin() + 2), (std::set<std::string>{"bob", "extra-trophy"}));
  EXPECT_EQ(shuffledRobotDeck(sightings, 42), deck);
  EXPECT_NE(shuffledRobotDeck(sightings, 43), deck);
}

TEST(RobotDeck, TheLastCardWhenItWasTheLastDrawnIsStillDrawn) {
  // With a single card there is nothing to trade places with, so the repeat is allowed.
  RobotDeck state{{"bob"}, "bob"};
  EXPECT_EQ(nextRobotReaction(state, {}, 1), "bob");
  // "bob" is at the end and was drawn last, so it swaps with "sway". "sway" is drawn and "bob"
  // stays.
  RobotDeck two{{"sway", "bob"}, "bob"};
  EXPECT_EQ(nextRobotReaction(two, {}, 1), "sway");
  EXPECT_EQ(two.deck, std::vector<std::string>{"bob"});
}

TEST(RobotDeck, RestoreKeepsKnownKeysOnceWithoutThePreviousAndOnlyForThisTable) {
  struct Row {
    std::vector<std::string> deck;
    std::optional<std::string> previous;
    double total;
    std::vector<std::string> wantDeck;
    std::optional<std::string> wantPrevious;
  };
  // The first row loses its second "bob", the unknown "ghost" and the previous "smoke". In the
  // third, a total of 47 empties the deck, yet the known previous key survives. NaN equals no
  // size, so it empties the deck too.
  const std::vector<Row> rows{
      {{"bob", "sway", "bob", "ghost", "smoke"}, "smoke", 48, {"bob", "sway"}, "smoke"},
      {{"bob", "sway"}, "ghost", 48, {"bob", "sway"}, std::nullopt},
      {{"bob", "sway"}, "bob", 47, {}, "bob"},
      {{"bob"}, std::nullopt, std::nan(""), {}, std::nullopt},
      {{}, std::nullopt, 48, {}, std::nullopt},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    const RobotDeck got = restoredRobotDeck(rows[i].deck, rows[i].previous, rows[i].total);
    EXPECT_EQ(got.deck, rows[i].wantDeck) << i;
    EXPECT_EQ(got.previous, rows[i].wantPrevious) << i;
  }
}

TEST(RobotDeck, SightingsMergeInFirstSeenOrderKnownKeysOnly) {
  EXPECT_EQ(mergedRobotSightings({"smoke", "bob"}, {"bob", "zzz", "extra-kite", "smoke", "extra-kite"}),
            (std::vector<std::string>{"smoke", "bob", "extra-kite"}));
  // The first list is cleaned as well, even when there is nothing to add.
  EXPECT_EQ(mergedRobotSightings({"old-key", "bob", "bob"}, {}), (std::vector<std::string>{"bob"}));
}

}  // namespace
}  // namespace plinkwell
