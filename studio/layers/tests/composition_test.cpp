/*
 * Checks the random compositions over many seeds, looking for properties that must hold for each
 * of them, not for fixed results. The tests compose with a given seed and layer count, then
 * compare roles, levels, offsets and names with the role and topology tables. One test composes
 * the same seed in both languages to show that language changes the names and not the sound. The
 * last one covers the choice of purpose and layer count from a single random word.
 */
#include "layers/composition.h"

#include <gtest/gtest.h>

#include "engine/kinds.h"
#include "engine/recipes/recipe_json.h"
#include "layers/layer_roles.h"
#include "layers/project.h"

namespace plinkwell {
namespace {

// Each call returns a source with its own count from 1, so two compositions that are compared draw
// the same words.
WordSource counter() {
  return [n = 0u]() mutable { return ++n; };
}

TEST(RandomComposition, OneLayerIsAlwaysACentredMainTone) {
  for (uint32_t seed = 0; seed < 40; ++seed) {
    // The third argument is a style to avoid. -1 is no style's index, so nothing is ruled out.
    const Composition c = randomComposition("coin", seed, -1, 1, Lang::en, counter());
    ASSERT_EQ(c.layers.size(), 1u);
    const Layer& l = c.layers[0];
    EXPECT_EQ(l.name, "Main tone");
    EXPECT_EQ(l.offset, 0);
    EXPECT_EQ(l.pan, 0);
    EXPECT_EQ(l.patch.kind, "coin");
    EXPECT_EQ(l.autoRole, (AutoRole{"body", 1}));
  }
}

TEST(RandomComposition, CountsPickFittingStylesAndSpares) {
  for (uint32_t seed = 0; seed < 60; ++seed) {
    // The remainder walks through the purposes in turn, so the seeds also cover different groups.
    const Kind& kind = kinds()[seed % kinds().size()];
    const Composition three = randomComposition(kind.key, seed, -1, 3, Lang::en, counter());
    EXPECT_EQ(three.layers.size(), 3u);
    EXPECT_TRUE(three.style == 1 || three.style == 4) << three.style;
    // A skipped style is avoided whenever another fits.
    EXPECT_NE(randomComposition(kind.key, seed, three.style, 3, Lang::en, counter()).style, three.style);

    const Composition nine = randomComposition(kind.key, seed, -1, 9, Lang::en, counter());
    ASSERT_EQ(nine.layers.size(), 9u);
    // The number of layers the style itself calls for. The rest of the nine are spares.
    const size_t own = randomTopologies(kind.group)[static_cast<size_t>(nine.style)].size();
    size_t secondary = 0;
    for (const Layer& l : nine.layers) {
      const LayerRole* role = findLayerRole(l.autoRole->role);
      ASSERT_NE(role, nullptr);
      // 3 dB below the role's range for nine layers, spares 3 dB more.
      const bool inRange = l.db >= role->gain.lo - 3 && l.db <= role->gain.hi - 3;
      const bool inSpareRange = l.db >= role->gain.lo - 6 && l.db <= role->gain.hi - 6;
      EXPECT_TRUE(inRange || inSpareRange) << l.autoRole->role << " " << l.db;
      // The two ranges overlap when a role's range is wider than 3 dB. For a role of -10 to -4
      // they are -13 to -7 and -16 to -10, so a spare at -12 counts as in range. That is why the
      // count below is an upper limit and not an exact figure.
      if (!inRange) ++secondary;
      EXPECT_GE(l.offset, 0);
      EXPECT_LE(l.offset, 2000);
      EXPECT_TRUE(recipeFromJson(nlohmann::json::parse(recipeText(l.patch))));
    }
    EXPECT_LE(secondary, 9 - own);
    // Layers come out ordered by offset, and equal offsets are allowed.
    for (size_t i = 1; i < nine.layers.size(); ++i) EXPECT_LE(nine.layers[i - 1].offset, nine.layers[i].offset);
  }
}

TEST(RandomComposition, SameSeedSameRecipesAndNumberedNames) {
  bool sawSecondTail = false;
  for (uint32_t seed = 0; seed < 200 && !sawSecondTail; ++seed) {
    const Composition a = randomComposition("boom", seed, -1, 12, Lang::en, counter());
    const Composition b = randomComposition("boom", seed, -1, 12, Lang::ja, counter());
    for (size_t i = 0; i < a.layers.size(); ++i) {
      EXPECT_EQ(a.layers[i].patch, b.layers[i].patch);
      // Translating the English layer has to give the very name the Japanese composition was made
      // with.
      EXPECT_EQ(localizedLayerName(a.layers[i], Lang::ja), b.layers[i].name);
      if (a.layers[i].name == "Tail 2") {
        sawSecondTail = true;
        EXPECT_EQ(b.layers[i].name, "余韻 2");
        EXPECT_EQ(a.layers[i].autoRole->ordinal, 2);
      }
    }
  }
  // Shows that the branch for a numbered name was reached within the 200 seeds. Without it the
  // test could pass having checked none.
  EXPECT_TRUE(sawSecondTail);
}

TEST(RandomMix, PurposeAndCount) {
  EXPECT_EQ(randomMixPurpose(0, ""), "jump");
  EXPECT_EQ(randomMixPurpose(0, "jump"), "boom");
  EXPECT_EQ(randomMixPurpose(29, "jump"), "boom");  // 29 purposes left: wraps round
  for (uint32_t w = 0; w < 100; ++w) {
    EXPECT_NE(randomMixPurpose(w * 7919u, "coin"), "coin");
    const int n = randomMixCount(w);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 12);
  }
}

}  // namespace
}  // namespace plinkwell
