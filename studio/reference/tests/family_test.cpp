// The matched interface set: member lengths, register and phrase, and the shared level.
#include "reference/family.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/classic_patch.h"
#include "reference/family_level.h"

namespace plinkwell {
namespace {

// Base patch with an explicit length: patch() is called first and its n is then overwritten.
// lround keeps an inexact product such as 0.29 * 48000 at 13920.
Patch source(const char* kind, double seconds, double pitch = 0) {
  Patch p = patch(kind, "triangle", pitch, 100, 11);
  p.n = static_cast<int>(std::lround(seconds * 48000));
  return p;
}

TEST(FamilyPatch, LengthsFollowTheSourceLength) {
  // All eight lengths come from one 0.29 s source. Member 0 has 9903 samples, about 1.18 times its
  // 175 ms (8400 samples); members 4 and 5 share a length.
  const std::array<int, 8> expected{9903, 12449, 4244, 18108, 8431, 8431, 7583, 21616};
  for (int i = 0; i < familySize; ++i)
    EXPECT_EQ(familyPatch(source("select", 0.29), i, 5).n, expected[static_cast<size_t>(i)]);
  // A 0.05 s source gives 0.75 times 8400 samples, and the 1 s source below gives 1.52 times, so
  // length grows far more slowly than the source.
  EXPECT_EQ(familyPatch(source("select", 0.05), 0, 5).n, 6300);
  EXPECT_EQ(familyPatch(source("select", 1.0), 0, 5).n, static_cast<int>(std::floor(0.175 * 1.52 * 48000 + 0.5)));
}

TEST(FamilyPatch, KeepsTheAbsoluteRegisterAndTheTimbre) {
  // With a boom source every member lands on the same pitch, unlike the select source below, where
  // members 0 and 6 stay 9 apart.
  for (int i = 0; i < familySize; ++i) EXPECT_EQ(familyPatch(source("boom", 0.3), i, 3).pitch, -25);
  Patch base = source("select", 0.3, 4);
  base.editGainDb = 1.5;
  base.fx.attack = 50;
  base.fx.sweep = 10;
  for (uint32_t seed = 1; seed < 20; ++seed) {
    const Patch confirm = familyPatch(base, 0, seed), unavailable = familyPatch(base, 6, seed);
    EXPECT_EQ(confirm.pitch - unavailable.pitch, 9);
    EXPECT_EQ(confirm.kind, "select");
    EXPECT_EQ(confirm.voice, "triangle");
    EXPECT_EQ(confirm.flavor, base.flavor);
    EXPECT_EQ(confirm.editGainDb, 1.5);
    // The base's attack of 50 and sweep of 10 are not carried over unchanged: for each seed tried
    // they come out as 11 and 45.
    EXPECT_EQ(confirm.fx.attack, 11);
    EXPECT_EQ(confirm.fx.sweep, 45);
    const Patch open = familyPatch(base, 4, seed), close = familyPatch(base, 5, seed);
    // Open and close are mirror images: the first note glides up by 9 in one and down by 9 in the
    // other.
    EXPECT_EQ(open.events[0].to - open.events[0].from, 9);
    EXPECT_EQ(close.events[0].to - close.events[0].from, -9);
  }
}

TEST(FamilyPatch, ReferenceBaseComesFromLabels) {
  Traits t;
  t.character = "metal";
  t.size = "long";
  t.tail = "long";
  t.reg = "high";
  const Patch base = referenceFamilyBase(t, 8);
  EXPECT_EQ(base.voice, "fm");
  EXPECT_EQ(base.pitch, 8);
  // 23040 samples are 480 ms at 48000 Hz.
  EXPECT_EQ(base.n, 23040);
  EXPECT_EQ(base.fx.echo, 12);
  EXPECT_EQ(base.flavor.ratio, 2.67);
}

TEST(BuildFamily, BuildsFromAnySourceRecipe) {
  const std::array<uint32_t, familySize> seeds{1, 2, 3, 4, 5, 6, 7, 8};
  const Patch kept = source("coin", 0.2);
  const std::vector<Entry> set = buildFamily(kept, seeds, Lang::en);
  ASSERT_EQ(set.size(), 8u);
  EXPECT_EQ(set[0].description, "Confirm");
  EXPECT_EQ(set[7].id, "00000008");
  // Seeds are paired with members by index, so member 3 must use seeds[3], which is 4.
  EXPECT_EQ(set[3].p, familyPatch(kept, 3, 4));
  EXPECT_EQ(familyFileName(4), "vq-ui-menu-open.wav");
}

TEST(FamilyLevel, NormaliseAndManualGains) {
  // A peak of 0.5 is -6.02 dBFS, so reaching -1 dBFS takes +5.02 dB.
  EXPECT_EQ(dbLabel(familyGainDb({true, 0}, 0.5)), "+5.02");
  EXPECT_EQ(familyPeakText(0.5, familyGainDb({true, 0}, 0.5), Lang::en), "Highest peak in set: -1.00 dBFS");
  // An amplitude of 0.1 is -20 dBFS, so the +19.90 dB limit below leaves the peak at -0.10 dBFS.
  const double minus20 = 0.1;
  auto high = changeFamilyLevel({}, FamilyLevelAction::manual, 120, minus20, Lang::en);
  EXPECT_EQ(dbLabel(high.level.manualDb), "+19.90");
  EXPECT_EQ(high.message, "Shared gain limited to +19.90 dB.");
  // The request for -80 is held at -60, but the message is the ordinary one, without the "limited"
  // wording of the upper end.
  auto low = changeFamilyLevel({}, FamilyLevelAction::manual, -80, minus20, Lang::en);
  EXPECT_EQ(low.level.manualDb, -60);
  EXPECT_EQ(low.message, "UI set shared gain: -60.00 dB");
  // A silent set (peak 0) has nothing to normalise to, and NaN is no gain; both requests report no
  // change.
  EXPECT_FALSE(changeFamilyLevel({}, FamilyLevelAction::normalize, 0, 0, Lang::en).changed);
  EXPECT_FALSE(changeFamilyLevel({}, FamilyLevelAction::manual, NAN, 0.5, Lang::en).changed);
  EXPECT_EQ(changeFamilyLevel({true, 0}, FamilyLevelAction::reset, 0, 0.5, Lang::en).level, FamilyLevel{});
  // With a peak of 0 the gain is 0 even though manualDb is 3.
  EXPECT_EQ(familyGainDb({false, 3}, 0), 0);
  EXPECT_EQ(dbLabel(-INFINITY), "−∞");
  // A preview never overloads at 48 kHz even where the export gain would.
  EXPECT_DOUBLE_EQ(familyPreviewScale({false, 12}, 12, 0.9), 0.999 / 0.9);
  EXPECT_EQ(familyPreviewScale({}, 0, 0.9), 1);
}

// -0.004 rounds to zero and must lose its sign, while -0.005 still shows as -0.01. Unlike dbLabel,
// this text has no plus sign.
TEST(FamilyLevel, GainTextHasTwoDecimalsAndNoNegativeZero) {
  const struct {
    double db;
    const char* text;
  } rows[] = {{5.0206, "5.02"}, {-60, "-60.00"},   {0, "0.00"},    {-0.0, "0.00"},
              {-0.004, "0.00"}, {-0.005, "-0.01"}, {19.9, "19.90"}};
  for (const auto& row : rows) EXPECT_EQ(familyGainText(row.db), row.text) << row.db;
}

TEST(FamilyLevel, PeakAtOtherRatesResamples) {
  std::vector<float> a(4800, 0.0f), b(4800, 0.0f);
  for (size_t i = 0; i < a.size(); ++i)
    a[i] = static_cast<float>(0.5 * std::sin(6.283185307 * 1000 * static_cast<double>(i) / 48000));
  // A lone negative sample in the second channel exceeds the 0.5 sine in the first, so the 48000
  // Hz peak depends on absolute values and on looking at both channels.
  b[100] = -0.75f;
  const std::vector<std::span<const float>> channels{a, b};
  EXPECT_DOUBLE_EQ(familyPeak(channels, 48000).value(), 0.75);
  // Resampling reshapes the lone spike, so its peak is only required to differ from 0.75 and stay
  // above the sine's 0.5.
  const double at96 = familyPeak(channels, 96000).value();
  EXPECT_GT(at96, 0.5);
  EXPECT_NE(at96, 0.75);
  EXPECT_FALSE(familyPeak(channels, 12345).has_value());
}

}  // namespace
}  // namespace plinkwell
