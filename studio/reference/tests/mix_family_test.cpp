// The interface set built from mix M: retimed layers, the member's phrase in each layer's
// register, the snapshot itself left alone.
#include "reference/mix_family.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/classic_patch.h"
#include "reference/family.h"

namespace plinkwell {
namespace {

/// Two layers: a 200 ms one at 0 ms and a 400 ms one at 100 ms, so the mix is 500 ms long.
Studio snapshot() {
  Studio s;
  uint32_t word = 1;
  const WordSource words = [&] { return word++; };
  Patch a = patch("coin", "pulse", 4, 100, 5);
  a.n = 200 * 48;
  a.fx.attack = 10;
  a.fx.release = 100;
  a.events = {{0, 0.5, 20, 22, 0.5, 0.1, std::nullopt}, {0.5, 1, 3, 3, 1, 5, "fm"}};
  Patch b = patch("boom", "noise", 28, 100, 6);
  b.n = 400 * 48;
  s.layers = {makeLayer(a, "A", words, 0, -3, -20), makeLayer(b, "B", words, 100, -9, 40)};
  s.format = "mono";
  return s;
}

TEST(MixFamily, LayersAreRetimedToTheMember) {
  const Studio given = snapshot();
  const Studio before = given;
  const FamilyMember& confirm = familyMembers()[0];
  const Studio out = mixFamilySettings(given, 0);
  // total 500 ms: baseSpan = clamp(0.5^0.21 / 0.85, 0.79, 1.30), desired = 180 ms x baseSpan.
  const double desired = confirm.mixMs * std::clamp(std::pow(0.5, 0.21) / 0.85, 0.79, 1.30);
  const Layer& a = out.layers[0];
  const Layer& b = out.layers[1];
  EXPECT_EQ(a.offset, 0);
  EXPECT_EQ(b.offset, std::floor(desired * 100 / 500 * 0.69 + 0.5));
  EXPECT_EQ(a.patch.n, static_cast<int>(std::floor(desired * (0.28 + 0.72 * 200 / 500) * 48 + 0.5)));
  const double bMs = std::min(desired * (0.28 + 0.72 * 400 / 500), std::max(13.0, desired - b.offset));
  EXPECT_EQ(b.patch.n, static_cast<int>(std::floor(bMs * 48 + 0.5)));
  // Attack and release scale with the length, within 1..33 and 1..130.
  const double aMs = a.patch.n / 48.0;
  EXPECT_EQ(a.patch.fx.attack, std::clamp(std::floor(10 * aMs / 200 + 0.5), 1.0, 33.0));
  EXPECT_EQ(a.patch.fx.release, std::clamp(std::floor(100 * aMs / 200 + 0.5), 1.0, 130.0));
  // Placement, gains and the format stay; the snapshot is only read.
  EXPECT_EQ(b.db, -9);
  EXPECT_EQ(b.pan, 40);
  EXPECT_EQ(out.format, "mono");
  EXPECT_EQ(given.layers[0].patch, before.layers[0].patch);
  EXPECT_EQ(given.layers[1].offset, 100);
}

TEST(MixFamily, ThePhraseTakesEachLayersRegisterAndShape) {
  const Studio given = snapshot();
  for (int i = 0; i < familySize; ++i) {
    const FamilyMember& member = familyMembers()[static_cast<size_t>(i)];
    const Studio out = mixFamilySettings(given, i);
    const Patch& a = out.layers[0].patch;
    ASSERT_EQ(a.events.size(), member.phrase.size()) << member.key;
    EXPECT_EQ(a.pitch, std::clamp(4 + member.pitchOffset, -30.0, 30.0));
    EXPECT_EQ(out.layers[1].patch.pitch, std::clamp(28 + member.pitchOffset, -30.0, 30.0));
    const size_t m = member.phrase.size();
    for (size_t j = 0; j < m; ++j) {
      const Event& model = given.layers[0].patch.events[std::min<size_t>(1, j * 2 / m)];
      const FamilyNote& note = member.phrase[j];
      const Event& e = a.events[j];
      EXPECT_EQ(e.start, note.start);
      EXPECT_EQ(e.end, note.end);
      EXPECT_EQ(e.from, std::clamp(14 + note.from, -36.0, 40.0)) << "register clamped to 14";
      EXPECT_DOUBLE_EQ(e.level, note.level * (0.7 + 0.3 * model.level));
      EXPECT_EQ(e.curve, std::clamp(model.curve, 0.18, 3.0));
      EXPECT_EQ(e.voice, model.voice);
    }
  }
}

TEST(MixFamily, TheSeedIsOnlyTheId) {
  const Studio given = snapshot();
  const MixFamilyMember one = makeMixFamily(given, 3, 0x00ab);
  const MixFamilyMember two = makeMixFamily(given, 3, 0xffffffff);
  EXPECT_EQ(one.id, "ab");
  EXPECT_EQ(two.id, "ffffffff");
  EXPECT_EQ(one.role, "notify");
  EXPECT_EQ(one.audio.data, two.audio.data);
  EXPECT_FALSE(one.audio.stereo);
  EXPECT_EQ(one.audio.data.size(), mixLength(one.familyMix));
}

}  // namespace
}  // namespace plinkwell
