// Trait design: the recipes follow the labels and the seed, and nothing else.
#include "reference/trait_design.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/recipes/recipe_json.h"
#include "reference/measure.h"

namespace plinkwell {
namespace {

// Starts from the default traits and overrides just the named ones. The lookup result is
// dereferenced without a check, so each name must be one traitField knows; the values are assigned
// as given, with no validation.
Traits with(std::initializer_list<std::pair<const char*, const char*>> fields) {
  Traits t;
  for (const auto& [name, value] : fields) t.*(traitField(name)->member) = value;
  return t;
}

TEST(TraitPatch, SameSeedSameRecipeAndTheTypeTablesHold) {
  const Traits t = with({{"character", "metal"}});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(traitPatch(t, TraitMode::high, i, 99), traitPatch(t, TraitMode::high, i, 99));
  EXPECT_EQ(traitPatch(t, TraitMode::high, 0, 5).voice, "fm");
  EXPECT_EQ(traitPatch(t, TraitMode::high, 1, 5).kind, "glitch");
  EXPECT_EQ(traitPatch(t, TraitMode::mid, 2, 5).voice, "pulse");
  // Neighbouring seeds must already give different recipes; otherwise a constant result would
  // satisfy the repeatability check above.
  EXPECT_NE(traitPatch(t, TraitMode::high, 0, 5), traitPatch(t, TraitMode::high, 0, 6));
}

TEST(TraitPatch, LooseModeIgnoresAllButTheType) {
  // The two sets agree on the type but differ in register, tail, rhythm, attack and size, so equal
  // recipes for one seed show that loose mode reads none of these.
  const Traits a = with({{"character", "air"}, {"reg", "high"}, {"tail", "long"}, {"rhythm", "many"}});
  const Traits b = with({{"character", "air"}, {"reg", "low"}, {"attack", "swell"}, {"size", "short"}});
  // Expected attack for candidates 0, 1 and 2. It holds although b asks for "swell", and the echo
  // stays 0 although a asks for a long tail.
  const std::array<double, 3> attacks{4, 1, 15};
  for (int i = 0; i < 3; ++i) {
    const Patch p = traitPatch(a, TraitMode::low, i, 1234);
    EXPECT_EQ(p, traitPatch(b, TraitMode::low, i, 1234));
    EXPECT_EQ(p.fx.attack, attacks[static_cast<size_t>(i)]);
    EXPECT_EQ(p.fx.echo, 0);
  }
}

TEST(TraitPatch, MotionAndEchoFollowTheirLabels) {
  const Traits flat = with({{"rhythm", "many"}, {"tail", "long"}});
  for (uint32_t seed = 1; seed < 40; ++seed) {
    const Patch p1 = traitPatch(flat, TraitMode::high, 1, seed);
    // Candidate 1 alternates around 0 and -4 with a spread of 2 either way, so event 3 must start
    // between -6 and -2. The extra 0.0001 absorbs rounding.
    for (size_t i = 0; i < p1.events.size(); ++i) EXPECT_NEAR(p1.events[i].from, i % 2 ? -4 : 0, 2.0001);
    EXPECT_EQ(traitPatch(flat, TraitMode::high, 0, seed).fx.echo, 0);
    // With the same long tail, candidate 2 gets an echo and candidate 0 gets none: the label alone
    // does not decide it.
    EXPECT_EQ(traitPatch(flat, TraitMode::high, 2, seed).fx.echo, 20);
    for (int i = 0; i < 3; ++i) {
      const Patch p = traitPatch(flat, TraitMode::high, i, seed);
      // At 48 kHz these limits are 45 ms and 1.45 s, and they must hold for each seed and
      // candidate even with many events and a long tail.
      EXPECT_GE(p.n, 2160);
      EXPECT_LE(p.n, 69600);
      EXPECT_GE(p.pitch, -25);
      EXPECT_LE(p.pitch, 25);
      EXPECT_LE(p.events.size(), 8u);
      for (const Event& e : p.events) EXPECT_LE(e.start, e.end);
    }
  }
  // Rising everywhere but candidate 1, which alternates 0 and -4 whatever the direction.
  const Traits up = with({{"direction", "up"}, {"rhythm", "many"}});
  // Single events may fall or stay level, so the test asks for more than 80% rising over 39 seeds:
  // of 100 events, at least 81. The strict comparison also fails if no events were produced at
  // all.
  int rising = 0, total = 0;
  for (uint32_t seed = 1; seed < 40; ++seed)
    for (int i : {0, 2})
      for (const Event& e : traitPatch(up, TraitMode::high, i, seed).events) rising += e.to > e.from, ++total;
  EXPECT_GT(rising, total * 8 / 10);
}

TEST(TraitLayers, AttackBodyTailInTheirPlaces) {
  const Traits t = with({{"character", "impact"}, {"attack", "swell"}, {"tail", "short"}});
  // Index 0 is the attack, 1 the body and 2 the tail; the checks below rely on this order.
  const auto layers = traitLayers(t, TraitMode::high, 77);
  EXPECT_EQ(layers, traitLayers(t, TraitMode::high, 77));
  EXPECT_EQ(layers[0].name.en, "Attack");
  EXPECT_EQ(layers[0].db, -15);
  EXPECT_EQ(layers[0].pan, -9);
  EXPECT_EQ(layers[0].patch.voice, "noise");
  EXPECT_EQ(layers[1].patch.pitch, -10);
  EXPECT_EQ(layers[1].patch.fx.filter, 1700);
  // The body's start varies with the seed, so a range is checked instead of one value, and the
  // tail must start later still.
  EXPECT_GE(layers[1].offset, 15);
  EXPECT_LE(layers[1].offset, 28);
  EXPECT_EQ(layers[2].db, -19);
  EXPECT_GT(layers[2].offset, layers[1].offset);
  // The tail lasts a whole number of milliseconds, 48 samples each, between 65 and 115 ms for a
  // short tail.
  EXPECT_EQ(layers[2].patch.n % 48, 0);
  EXPECT_GE(layers[2].patch.n, 65 * 48);
  EXPECT_LE(layers[2].patch.n, 115 * 48);
}

// Two clips that share nothing but their labels design the same sounds: nothing measured
// but the eight labels reaches the designers.
TEST(TraitDesign, OnlyTheLabelsLeaveTheAnalysis) {
  auto tone = [](double amp, double hz, double seconds) {
    std::vector<float> x(static_cast<size_t>(seconds * 48000));
    for (size_t i = 0; i < x.size(); ++i)
      x[i] = static_cast<float>(amp * std::exp(-3.0 * static_cast<double>(i) / 48000) *
                                std::sin(6.283185307 * hz * static_cast<double>(i) / 48000));
    return x;
  };
  // The clips differ in level, pitch and length, but by little enough to receive the same labels.
  const MeasureResult a = measureReference(tone(0.8, 440, 1.2), 48000);
  const MeasureResult b = measureReference(tone(0.1, 470, 1.3), 48000);
  ASSERT_TRUE(a.ok() && b.ok());
  // The comparison needs both conditions. Different labels would make unequal recipes legitimate,
  // and equal pitches would hide a designer that used the measured frequency.
  ASSERT_EQ(a.value->traits, b.value->traits);
  ASSERT_NE(a.value->stats.hz, b.value->stats.hz);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(recipeText(traitPatch(a.value->traits, TraitMode::high, i, 42)),
              recipeText(traitPatch(b.value->traits, TraitMode::high, i, 42)));
  EXPECT_EQ(traitLayers(a.value->traits, TraitMode::mid, 9), traitLayers(b.value->traits, TraitMode::mid, 9));
}

TEST(Traits, ReadersRefuseUnknownValues) {
  auto t = parseTraitList("character=metal,reg=high");
  ASSERT_TRUE(t.ok());
  EXPECT_EQ(t->character, "metal");
  // A field left out of the list keeps its default. The JSON reader is stricter: below, an object
  // holding only one trait is refused.
  EXPECT_EQ(t->size, "mid");
  EXPECT_FALSE(parseTraitList("character=loud").ok());
  EXPECT_FALSE(parseTraitList("colour=red").ok());
  EXPECT_EQ(traitsFromJson(traitsToJson(*t)).value(), *t);
  EXPECT_FALSE(traitsFromJson(nlohmann::json::parse(R"({"character":"tone"})")).ok());
  Traits bad;
  bad.bright = "shiny";
  // validTraits repairs instead of refusing: the unknown value is replaced by the default.
  EXPECT_EQ(validTraits(bad).bright, "mid");
  EXPECT_EQ(traitLabel(initialTraits, Lang::en), "Tonal / Mid-focused / Multiple events / Sharp attack / Medium tail");
}

}  // namespace
}  // namespace plinkwell
