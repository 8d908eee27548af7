// Members of the matched set built from a mix: rescaled timing, the cue's phrase over each
// layer's register, and the snapshot left as it was.
#include "reference/family_mix.h"

#include <gtest/gtest.h>

#include "engine/classic_patch.h"
#include "reference/family.h"

namespace plinkwell {
namespace {

Layer layerOf(double ms, double offset, double from, std::optional<std::string> voice = std::nullopt) {
  Layer l;
  l.id = "a-b-c";
  l.name = "L";
  l.patch = patch("hit", "pulse", 2, 100, 7);
  l.patch.n = static_cast<int>(ms * 48);
  l.patch.fx.attack = 10;
  l.patch.fx.release = 50;
  l.patch.events = {Event{0, 0.5, from, from - 3, 0.5, 5, voice}, Event{0.5, 1, from + 2, from, 1, 0.1, std::nullopt}};
  l.offset = offset;
  l.mute = true;
  return l;
}

TEST(FamilyMix, RescalesTimingAndReplacesTheNotes) {
  Studio m;
  m.layers = {layerOf(300, 0, 20, "noise"), layerOf(100, 200, -3)};
  m.format = "mono";
  const Studio before = m;
  const Studio confirm = familyMixSettings(m, 0);
  EXPECT_EQ(m.layers[0].patch, before.layers[0].patch);  // the snapshot is only read
  // total 300 ms: baseSpan = clamp(0.3^0.21 / 0.85, 0.79, 1.3) = 0.9925..., desired = 180 x that.
  const double desired = 180 * std::clamp(std::pow(0.3, 0.21) / 0.85, 0.79, 1.30);
  ASSERT_EQ(confirm.layers.size(), 2u);
  EXPECT_EQ(confirm.format, "mono");
  EXPECT_TRUE(confirm.layers[0].mute);
  EXPECT_EQ(confirm.layers[0].offset, 0);
  EXPECT_EQ(confirm.layers[1].offset, std::floor(desired * 200 / 300 * 0.69 + 0.5));
  EXPECT_EQ(confirm.layers[0].patch.n, static_cast<int>(std::floor(desired * 48 + 0.5)));
  // The second layer: the lower bound 0.28 + 0.72 x 100/300 of desired, under desired - offset.
  const double second = std::min(desired * (0.28 + 0.72 / 3), std::max(13.0, desired - confirm.layers[1].offset));
  EXPECT_EQ(confirm.layers[1].patch.n, static_cast<int>(std::floor(second * 48 + 0.5)));
  const auto& events = confirm.layers[0].patch.events;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].from, 14);  // register clamped to 14
  EXPECT_EQ(events[1].from, 14 + 7);
  EXPECT_DOUBLE_EQ(events[0].level, 0.8 * (0.7 + 0.3 * 0.5));
  EXPECT_EQ(events[0].curve, 3);
  EXPECT_EQ(events[1].curve, 0.18);
  EXPECT_EQ(events[0].voice, std::optional<std::string>("noise"));
  EXPECT_EQ(confirm.layers[1].patch.events[0].from, -3);
}

TEST(FamilyMix, PitchOffsetAndEffectsStayInTheirRanges) {
  Studio m;
  m.layers = {layerOf(2000, 0, 0)};
  m.layers[0].patch.pitch = -28;
  m.layers[0].patch.fx.attack = 400;
  const Studio unavailable = familyMixSettings(m, 6);
  EXPECT_EQ(unavailable.layers[0].patch.pitch, -30);
  // 2 s of mix: baseSpan 1.30, so the layer is 140 x 1.3 = 182 ms long; attack 400 x 182/2000
  // rounds to 36 and is held at 33; release 50 x 182/2000 rounds to 5.
  EXPECT_EQ(unavailable.layers[0].patch.n, 182 * 48);
  EXPECT_EQ(unavailable.layers[0].patch.fx.attack, 33);
  EXPECT_EQ(unavailable.layers[0].patch.fx.release, 5);
  EXPECT_EQ(unavailable.layers[0].patch.events.size(), 2u);
}

}  // namespace
}  // namespace plinkwell
