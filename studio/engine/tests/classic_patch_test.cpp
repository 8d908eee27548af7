/*
 * Checks the recipes that patch() builds from a purpose, voice, pitch, length in percent and seed,
 * and the entries that item() makes from them. Many rules are swept over several hundred seeds,
 * because the seed decides details such as how many notes a coin has. Purposes with an empty base
 * are tested for their ranges, while the others must equal what patternPatch() gives.
 */
#include "engine/classic_patch.h"

#include <gtest/gtest.h>

#include "engine/kinds.h"
#include "engine/pattern_bank.h"
#include "engine/synth.h"

namespace plinkwell {
namespace {

TEST(ClassicPatch, CoinHasTwoToFourNotesEndingFullOnTheLast) {
  for (uint32_t seed = 0; seed < 300; ++seed) {
    const Patch p = patch("coin", "pulse", 0, 100, seed);
    ASSERT_GE(p.events.size(), 2u);
    ASSERT_LE(p.events.size(), 4u);
    EXPECT_EQ(p.events.back().end, 1.0);
    EXPECT_EQ(p.events.back().level, 1.0);
    // 11040 samples are 230 ms at 48000 Hz, whatever the number of notes.
    EXPECT_EQ(p.n, 11040);
  }
}

TEST(ClassicPatch, LengthsAndReleasesPerPurpose) {
  struct Row {
    const char* kind;
    int n;
    double release;
  };
  const Row rows[] = {{"select", 6240, 8}, {"boom", 34560, 41},  {"power", 27360, 11},
                      {"jump", 17280, 8},  {"glitch", 23040, 8}, {"hit", 10080, 8}};
  for (const Row& r : rows) {
    const Patch p = patch(r.kind, "sine", 0, 100, 99);
    EXPECT_EQ(p.n, r.n) << r.kind;
    EXPECT_EQ(p.fx.release, r.release) << r.kind;
    EXPECT_EQ(p.fx.attack, 3) << r.kind;
  }
  // Length is a percentage of the purpose's own: half of 11040 is 5520.
  EXPECT_EQ(patch("coin", "sine", 0, 50, 1).n, 5520);
}

TEST(ClassicPatch, BoomAfterBlastsFallIntoTheirRange) {
  for (uint32_t seed = 0; seed < 300; ++seed)
    for (const Event& e : patch("boom", "noise", 0, 100, seed).events) {
      EXPECT_LE(e.to, -11);
      EXPECT_GT(e.to, -24);
    }
}

TEST(ClassicPatch, FlavorWithinItsRangesAndInputsStoredUnchanged) {
  for (const Kind& k : kinds()) {
    // Purposes with a base are built by patternPatch(), which the test of derived purposes
    // compares directly.
    if (!k.base.empty()) continue;
    for (uint32_t seed : {0u, 1u, 4294967295u, 123456789u}) {
      const Patch p = patch(k.key, "fm", -7, 100, seed);
      EXPECT_EQ(p.kind, k.key);
      EXPECT_EQ(p.voice, "fm");
      EXPECT_EQ(p.pitch, -7);
      EXPECT_EQ(p.seed, seed);
      EXPECT_FALSE(p.editGainDb);
      EXPECT_GE(p.flavor.edge, 0.28);
      EXPECT_LT(p.flavor.edge, 0.76);
      EXPECT_GE(p.flavor.duty, 0.27);
      EXPECT_LT(p.flavor.duty, 0.58);
      EXPECT_GE(p.flavor.ratio, 1.38);
      EXPECT_LT(p.flavor.ratio, 2.67);
      for (const Event& e : p.events) {
        EXPECT_GE(e.start, 0) << k.key;
        EXPECT_GT(e.end, e.start) << k.key;
        EXPECT_LE(e.end, 1) << k.key;
        EXPECT_GT(e.curve, 0) << k.key;
      }
    }
  }
}

TEST(ClassicPatch, SameArgumentsSameRecipe) {
  EXPECT_EQ(patch("alert", "saw", 2, 100, 5), patch("alert", "saw", 2, 100, 5));
  EXPECT_NE(patch("alert", "saw", 2, 100, 5), patch("alert", "saw", 2, 100, 6));
}

TEST(ClassicPatch, DerivedPurposesComeFromTheirPatternSeedModTwelve) {
  for (const Kind& k : kinds()) {
    if (k.base.empty()) continue;
    // These seeds give patterns 0, 11, 0, 3 and 9, so both ends of the range and the wrap at 12
    // are covered.
    for (uint32_t seed : {0u, 11u, 12u, 4294967295u, 987654321u}) {
      EXPECT_EQ(patch(k.key, "pulse", 3, 100, seed),
                patternPatch(k.key, "pulse", 3, 100, seed, static_cast<int>(seed % 12)))
          << k.key << " seed " << seed;
    }
  }
}

TEST(Entry, IdIsEightLowerCaseHexDigits) {
  EXPECT_EQ(entryId(255), "000000ff");
  EXPECT_EQ(entryId(4294967295u), "ffffffff");
  EXPECT_EQ(entryId(0), "00000000");
  const Entry e = item(patch("coin", "pulse", 0, 100, 3), 0xABCDEF12u, "Two-note coin");
  // The digits come out in lower case although the literal is in capitals. Small ids are padded
  // with zeros to eight digits, as 255 shows above.
  EXPECT_EQ(e.id, "abcdef12");
  EXPECT_EQ(e.data.size(), static_cast<size_t>(e.p.n));
  EXPECT_EQ(e.description, "Two-note coin");
}

}  // namespace
}  // namespace plinkwell
