/*
 * Checks the built-in example kits and the shuffling of a studio. Kits are built from a key and a
 * seed, then compared row by row with the table they come from, with tolerances for the jitter.
 * The shuffle test starts from such a kit, locks one layer and compares the studio before and
 * after.
 */
#include "layers/examples.h"

#include <gtest/gtest.h>

#include "engine/recipes/recipe_json.h"

namespace plinkwell {
namespace {

WordSource counter() {
  return [n = 0u]() mutable { return ++n; };
}

TEST(BuildKit, EveryExampleStartsAtZeroAndJittersBySeed) {
  for (const Example& e : presets()) {
    const auto a = buildKit(e.key, 1, Lang::en, counter());
    // Another seed and another language in one go: the seed accounts for the differing recipes,
    // the language for the first row's Japanese name.
    const auto b = buildKit(e.key, 2, Lang::ja, counter());
    ASSERT_EQ(a.size(), e.rows.size());
    EXPECT_EQ(a[0].offset, 0);
    EXPECT_EQ(b[0].offset, 0);
    EXPECT_EQ(b[0].name, std::string(e.rows[0].name.ja));
    bool differs = false;
    for (size_t i = 0; i < a.size(); ++i) {
      const ExampleRow& row = e.rows[i];
      EXPECT_NEAR(a[i].patch.pitch, row.pitch, 3);
      // 48 samples make a millisecond, so a row of 100 ms expects 4800 samples, give or take
      // 629.8.
      EXPECT_NEAR(a[i].patch.n, row.durationMs * 48, row.durationMs * 48 * 0.131 + 1);
      EXPECT_GE(a[i].offset, 0);
      if (row.startMs != 0) {
        EXPECT_NEAR(a[i].offset, row.startMs, 12);
      }
      EXPECT_EQ(a[i].db, row.db);
      EXPECT_EQ(a[i].pan, row.pan);
      // One differing row is enough for the kit as a whole.
      differs = differs || recipeText(a[i].patch) != recipeText(b[i].patch);
    }
    EXPECT_TRUE(differs) << e.key;
  }
  const auto shutdown = buildKit("shutdown", 3, Lang::en, counter());
  ASSERT_EQ(shutdown[0].patch.events.size(), 1u);
  EXPECT_EQ(shutdown[0].patch.events[0].to, -29);
  EXPECT_EQ(shutdown[0].patch.fx.bits, 7);
  EXPECT_EQ(buildKit("arcade", 3, Lang::en, counter())[0].patch.fx.filter, 360);
  EXPECT_EQ(buildKit("teleport", 3, Lang::en, counter())[0].patch.fx.echo, 35);
  EXPECT_TRUE(buildKit("nothing", 3, Lang::en, counter()).empty());
}

TEST(ShuffleStudio, LockedLayersStayByteForByte) {
  Studio s;
  s.layers = buildKit("arcade", 9, Lang::en, counter());
  s.layers[1].lock = true;
  const Studio before = s;
  // One word per layer by position. The locked layer's 22 goes unused and is not handed on: layer
  // 2 gets 33.
  const uint32_t words[] = {11, 22, 33, 44};
  shuffleStudio(s, words);
  EXPECT_EQ(recipeText(s.layers[1].patch), recipeText(before.layers[1].patch));
  EXPECT_EQ(s.layers[1].offset, before.layers[1].offset);
  for (size_t i : {0u, 2u, 3u}) {
    const Layer& l = s.layers[i];
    EXPECT_NE(l.patch.voice, before.layers[i].patch.voice);
    EXPECT_EQ(l.patch.seed, words[i]);
    // Crushing and echo follow the layer's position modulo 3: layers 0 and 3 get 16 bits and no
    // echo, layer 2 gets 6 bits and an echo.
    const double crush[] = {16, 10, 6};
    EXPECT_EQ(l.patch.fx.bits, crush[i % 3]);
    EXPECT_GE(l.patch.n, 1920);
    EXPECT_EQ(l.name, before.layers[i].name);
    EXPECT_EQ(l.db, before.layers[i].db);
    EXPECT_EQ(l.patch.fx.echo > 0, i % 3 == 2);
  }
}

}  // namespace
}  // namespace plinkwell
