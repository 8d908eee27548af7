/*
 * Runs broadSet() on hand-built requests and checks the three recipes it returns, or the error
 * text it refuses with. Nothing is remembered between calls here: where a test depends on earlier
 * sets, it copies deck, and for Auto lastAutoPurpose, from the result into the next request.
 * Dropping those copies would make each call start from the same state again.
 */
#include "engine/broad_set.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/kinds.h"
#include "engine/rng.h"
#include "engine/voices.h"

namespace plinkwell {
namespace {

TEST(BroadSet, AutoNeverRepeatsThePurposeTwiceInARow) {
  BroadRequest r;
  Rng fresh = rng(42);
  std::string previous;
  for (int set = 0; set < 60; ++set) {
    for (auto& s : r.seeds) s = static_cast<uint32_t>(fresh() * 4294967296.0);
    auto out = broadSet(r);
    ASSERT_TRUE(out) << out.error();
    EXPECT_NE(out->kind, previous);
    previous = out->kind;
    for (const Patch& p : out->recipes) EXPECT_EQ(p.kind, out->kind);
    r.lastAutoPurpose = out->lastAutoPurpose;
    r.deck = out->deck;
  }
}

TEST(BroadSet, AutoPurposeIsAPositionInTheListWithoutTheLast) {
  EXPECT_EQ(autoPurpose(0, std::nullopt), "jump");
  EXPECT_EQ(autoPurpose(0, std::string("jump")), "boom");
  // Positions wrap round the list: 30 lands on entry 0 again. With a last purpose taken out 29
  // remain, so 29 wraps to 0.
  EXPECT_EQ(autoPurpose(30, std::nullopt), "jump");
  EXPECT_EQ(autoPurpose(29, std::string("motor")), "jump");
}

TEST(BroadSet, VoiceRotationPlaysAllThirtyVoicesInTenSets) {
  BroadRequest r;
  r.kind = "coin";
  std::set<std::string> heard;
  for (int batch = 0; batch < 10; ++batch) {
    r.batch = batch;
    r.seeds = {1u + batch, 2u + batch, 3u + batch};
    auto out = broadSet(r);
    ASSERT_TRUE(out);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(out->recipes[i].voice, pools()[static_cast<size_t>(batch)][i]);
    for (const Patch& p : out->recipes) heard.insert(p.voice);
    r.deck = out->deck;
  }
  EXPECT_EQ(heard.size(), 30u);
  EXPECT_EQ(voices().size(), 30u);
}

TEST(BroadSet, PatternDeckDealsAllTwelveBeforeRepeating) {
  BroadRequest r;
  r.kind = "jump";
  r.voice = "sine";
  std::set<int> dealt;
  for (int set = 0; set < 4; ++set) {
    // The seeds stay the same in all four sets, so only the deck handed back can make the patterns
    // differ. Four sets of three deal exactly twelve.
    r.seeds = {100u, 200u, 300u};
    auto out = broadSet(r);
    ASSERT_TRUE(out);
    for (int n : out->patterns) dealt.insert(n);
    for (const Patch& p : out->recipes) EXPECT_EQ(p.voice, "sine");
    EXPECT_FALSE(out->lastAutoPurpose);  // a chosen purpose leaves the Auto memory alone
    r.deck = out->deck;
  }
  EXPECT_EQ(dealt.size(), 12u);
}

TEST(BroadSet, AChosenPatternIsSharedAndSeedsDiffer) {
  BroadRequest r;
  r.kind = "alert";
  r.pattern = 4;
  r.seeds = {7u, 8u, 9u};
  r.lastAutoPurpose = "coin";
  auto out = broadSet(r);
  ASSERT_TRUE(out);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(out->patterns[i], 4);
    EXPECT_EQ(out->recipes[i].seed, r.seeds[i]);
  }
  EXPECT_EQ(out->lastAutoPurpose, std::optional<std::string>("coin"));
  EXPECT_TRUE(out->deck.empty());
}

TEST(BroadSet, UnknownChoicesAreRefusedByName) {
  struct Row {
    const char* kind;
    const char* voice;
    std::optional<int> pattern;
    const char* field;
  };
  for (const Row& row : {Row{"laser", "auto", std::nullopt, "kind"}, Row{"coin", "theremin", std::nullopt, "voice"},
                         Row{"coin", "auto", 12, "pattern"}}) {
    BroadRequest r;
    r.kind = row.kind;
    r.voice = row.voice;
    r.pattern = row.pattern;
    auto out = broadSet(r);
    ASSERT_FALSE(out);
    // rfind with position 0 matches only at the start, so the error must begin with the field's
    // name.
    EXPECT_EQ(out.error().rfind(row.field, 0), 0u) << out.error();
  }
}

}  // namespace
}  // namespace plinkwell
