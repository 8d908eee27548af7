/*
 * Holds the two ways of deriving candidates from a source recipe to their limits. Near ones, asked
 * for with a false last argument, may move the flavor and three effects and nothing else. Bold
 * ones may also change voice, length, pitch and events, but must stay in range and keep the kind,
 * seed and editor gain. The tests share one source recipe, varied only in its voice, so a
 * candidate depends on amount, seed and index.
 */
#include "engine/variations.h"

#include <gtest/gtest.h>

#include "engine/classic_patch.h"

namespace plinkwell {
namespace {

Patch source(const char* voice = "pulse") {
  Patch p = patch("jump", voice, 2, 100, 777);
  // Not zero, so a candidate that dropped the editor's gain would be caught.
  p.editGainDb = -3.5;
  return p;
}

TEST(NearVariation, KeepsEverythingButTimbreAndThreeEffects) {
  const Patch base = source();
  for (int index = 0; index < 3; ++index) {
    const Patch v = mutate(base, 65, 1234, index, false);
    EXPECT_EQ(v.events, base.events);
    EXPECT_EQ(v.n, base.n);
    EXPECT_EQ(v.pitch, base.pitch);
    EXPECT_EQ(v.voice, base.voice);
    EXPECT_EQ(v.seed, base.seed);
    EXPECT_EQ(v.editGainDb, base.editGainDb);
    // With the three movable effects copied back from the source, the comparison fails if any
    // other effect moved.
    Fx fx = v.fx;
    fx.filter = base.fx.filter;
    fx.drive = base.fx.drive;
    fx.noise = base.fx.noise;
    EXPECT_EQ(fx, base.fx);
    EXPECT_NE(v.flavor, base.flavor);
  }
}

TEST(NearVariation, EachCandidateMovesItsOwnWay) {
  const Patch base = source();
  const Patch a = mutate(base, 100, 5, 0, false), b = mutate(base, 100, 5, 1, false),
              c = mutate(base, 100, 5, 2, false);
  EXPECT_EQ(a.fx.filter, 5100);  // 15000 * (1 - 0.66)
  EXPECT_EQ(b.fx.drive, 40);
  EXPECT_EQ(c.fx.noise, 30);
  EXPECT_EQ(a.fx.drive, 0);
  EXPECT_EQ(b.fx.filter, 15000);
}

TEST(BoldVariation, VoiceRouteSkipsTheSourceVoice) {
  for (uint32_t seed = 0; seed < 200; ++seed) {
    const Patch v = wideMutate(source("fm"), 65, seed, 0);
    EXPECT_TRUE(v.voice == "triangle" || v.voice == "pulse") << v.voice;
  }
}

TEST(BoldVariation, BitsEchoAndSplitPerCandidate) {
  struct Row {
    double amount;
    double bitsC;
  };
  for (const Row r : {Row{10, 7}, Row{65, 5}, Row{100, 4}}) {
    const Patch base = source();
    const Patch b = wideMutate(base, r.amount, 9, 1), c = wideMutate(base, r.amount, 9, 2);
    EXPECT_EQ(c.fx.bits, r.bitsC) << r.amount;
    EXPECT_EQ(b.fx.bits, 14);
    EXPECT_EQ(b.fx.echo, 0);
    // The third candidate gains one event, found at the end of the list.
    EXPECT_EQ(c.events.size(), base.events.size() + 1);
    EXPECT_EQ(c.events.back().level, 0.49);
    EXPECT_EQ(wideMutate(base, r.amount, 9, 0).events.size(), base.events.size());
  }
}

TEST(BoldVariation, StaysWithinTheRecipeBoundsAndKeepsIdentity) {
  const Patch base = source();
  for (uint32_t seed = 0; seed < 300; ++seed)
    for (int index = 0; index < 3; ++index) {
      const Patch v = mutate(base, 100, seed, index, true);
      EXPECT_EQ(v.kind, base.kind);
      EXPECT_EQ(v.seed, base.seed);
      EXPECT_EQ(v.editGainDb, base.editGainDb);
      // At 48000 samples a second these bounds are 0.04 s and 3.2 s.
      EXPECT_GE(v.n, 1920);
      EXPECT_LE(v.n, 153600);
      EXPECT_GE(v.pitch, -30);
      EXPECT_LE(v.pitch, 30);
      for (const Event& e : v.events) {
        EXPECT_GE(e.start, 0);
        EXPECT_LE(e.end, 1);
        EXPECT_GT(e.end, e.start);
        EXPECT_GE(e.curve, 0.25);
      }
    }
}

TEST(Variation, SameInputsSameResult) {
  EXPECT_EQ(mutate(source(), 40, 3, 2, true), mutate(source(), 40, 3, 2, true));
  EXPECT_EQ(mutate(source(), 40, 3, 2, false), mutate(source(), 40, 3, 2, false));
}

}  // namespace
}  // namespace plinkwell
