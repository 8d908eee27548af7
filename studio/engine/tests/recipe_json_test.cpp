/*
 * Checks that recipeText and parseRecipe undo each other, and that parseRecipe answers bad text
 * with an error that starts with the failing field's path. Numbers of the right type but beyond
 * the loading ranges are mostly clamped instead of refused, and the sweep over the generators
 * shows that this clamping leaves their own patches unchanged. The failure cases start from one
 * text that parses and change one piece of it, so each result can be traced to that piece.
 */
#include "engine/recipes/recipe_json.h"

#include <gtest/gtest.h>

#include "engine/classic_patch.h"
#include "engine/dice.h"
#include "engine/kinds.h"
#include "engine/pattern_bank.h"
#include "engine/synth.h"
#include "engine/variations.h"
#include "engine/voices.h"

namespace plinkwell {
namespace {

TEST(RecipeJson, RoundTripsEveryField) {
  Patch p = patch("alert", "fm", -4, 100, 31337);
  // The gain and the per-event voice are optional, so both are set here; otherwise the round trip
  // would not cover them.
  p.editGainDb = 1.25;
  p.events[0].voice = "pluck";
  const auto back = parseRecipe(recipeText(p));
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, p);
  EXPECT_EQ(recipeText(*back), recipeText(p));
}

TEST(RecipeJson, WritesFieldsInRecordOrderAndWholeNumbersPlainly) {
  const std::string text = recipeText(patch("select", "pulse", 0, 100, 1));
  // rfind with position 0 can match only at the start, so it works as a starts-with test and pins
  // the order of the first fields.
  EXPECT_EQ(text.rfind(R"({"kind":"select","voice":"pulse","pitch":0,"fx":{"attack":3,"release":8,)", 0), 0u) << text;
  EXPECT_NE(text.find(R"("n":6240,"events":[)"), std::string::npos);
  // An unset gain is left out of the text altogether, not written as null.
  EXPECT_EQ(text.find("editGainDb"), std::string::npos);
}

TEST(RecipeJson, MissingFxKeysTakeTheDefaults) {
  const auto p = parseRecipe(
      R"({"kind":"coin","voice":"sine","pitch":0,"fx":{"release":20},"n":4800,"events":[{"start":0,"end":1,"from":0,"to":3,"level":1,"curve":1}],"seed":5,"flavor":{"edge":0.5,"grit":0.5,"decay":0.5,"ratio":2,"duty":0.5}})");
  ASSERT_TRUE(p) << p.error();
  // Only release appears in the text, so the other fields of a default Fx are what the parser has
  // to fill in.
  Fx expected;
  expected.release = 20;
  EXPECT_EQ(p->fx, expected);
}

TEST(RecipeJson, BadInputNamesTheField) {
  const std::string good =
      R"({"kind":"coin","voice":"sine","pitch":0,"n":4800,"events":[{"start":0,"end":1,"from":0,"to":3,"level":1,"curve":1}],"seed":5,"flavor":{"edge":0.5,"grit":0.5,"decay":0.5,"ratio":2,"duty":0.5}})";
  // The base text must parse by itself, or the rows below could fail for a reason they do not
  // name.
  ASSERT_TRUE(parseRecipe(good));
  // Changes the first match only. The searched text must occur in good, since replace throws when
  // find returns npos.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  // Holds 41 events, one above the limit of 40. Put in place of the opening of the list, it is
  // followed by the original event, which makes 42.
  std::string manyEvents = R"("events":[)";
  for (int i = 0; i < 41; ++i)
    manyEvents += std::string(i ? "," : "") + R"({"start":0,"end":1,"from":0,"to":3,"level":1,"curve":1})";
  // The count n is refused at 0 and at 320001, and the seed at 4294967296, which is 2 to the 32nd.
  // 1e999 does not fit a double, so it fails as JSON before the pitch is looked at. The NUL row
  // passes its length of 12 because a plain C string would end at the first byte.
  const struct {
    std::string text;
    std::string prefix;
  } rows[] = {
      {"", "recipe: not valid JSON"},
      {"[1,2]", "recipe: expected a JSON object"},
      {good.substr(0, 40), "recipe: not valid JSON"},
      {replaced(R"("kind":"coin")", R"("kind":"laser")"), "kind: unknown purpose"},
      {replaced(R"("kind":"coin",)", ""), "kind: missing"},
      {replaced(R"("voice":"sine")", R"("voice":7)"), "voice: expected text"},
      {replaced(R"("pitch":0)", R"("pitch":"0")"), "pitch: expected a number"},
      {replaced(R"("n":4800)", R"("n":0)"), "n: expected a whole number"},
      {replaced(R"("n":4800)", R"("n":320001)"), "n: expected a whole number"},
      {replaced(R"("n":4800)", R"("n":4800.5)"), "n: expected a whole number"},
      {replaced(R"("curve":1)", R"("curve":0)"), "events[0].curve: expected a positive number"},
      {replaced(R"("level":1)", R"("level":null)"), "events[0].level: expected a number"},
      {replaced(R"("curve":1})", R"("curve":1,"voice":"kazoo"})"), "events[0].voice: unknown voice"},
      {replaced(R"("events":[)", manyEvents + ","), "events: expected 1 to 40 events"},
      {replaced(R"("seed":5)", R"("seed":-1)"), "seed: expected a whole number"},
      {replaced(R"("duty":0.5)", R"("duty":true)"), "flavor.duty: expected a number"},
      {replaced(R"("pitch":0)", R"("pitch":1e999)"), "recipe: not valid JSON"},
      {replaced(R"("start":0)", R"("start":-0.5)"), "events[0].start: expected 0 or more"},
      {replaced(R"("curve":1)", R"("curve":-1e308)"), "events[0].curve: expected a positive number"},
      {replaced(R"("seed":5)", R"("seed":4294967296)"), "seed: expected a whole number from 0 to 4294967295"},
      {replaced(R"("pitch":0,)", R"("pitch":0,"fx":{"echo":"1e308"},)"), "fx.echo: expected a number"},
      {replaced(R"("pitch":0,)", R"("pitch":0,"editGainDb":"6",)"), "editGainDb: expected a number"},
      {good + std::string("\0garbage ]]]", 12), "recipe: holds a NUL byte"},
      {std::string(recipeTextLimit + 1, ' '), "recipe: larger than 1 MiB"},
  };
  for (const auto& row : rows) {
    const auto r = parseRecipe(row.text);
    ASSERT_FALSE(r) << row.prefix;
    EXPECT_EQ(r.error().rfind(row.prefix, 0), 0u) << "got: " << r.error();
    EXPECT_EQ(r.error().find('\n'), std::string::npos);
  }
}

TEST(RecipeJson, UntrustedNamesAreQuotedAndCut) {
  // The name is 524288 letters plus a few control characters, which keeps the whole text under the
  // size limit, so the kind check is what answers.
  const std::string name = "\x1b[2J\n" + std::string(1 << 19, 'k');
  // dump escapes the control characters, so the text is valid JSON and the parser recovers the raw
  // escape and newline in the name.
  const auto r = parseRecipe(nlohmann::json{{"kind", name}}.dump());
  ASSERT_FALSE(r);
  // The message must show the escape byte as four printable characters and the newline as two.
  EXPECT_EQ(r.error().rfind("kind: unknown purpose \"\\x1b[2J\\nkkk", 0), 0u) << r.error();
  EXPECT_LT(r.error().size(), 120u);
  EXPECT_EQ(r.error().find('\x1b'), std::string::npos);
}

// Values beyond what the studio makes are held to the ranges project loading keeps, so no
// recipe from outside can ask the synthesizer for unbounded work or non-finite samples.
TEST(RecipeJson, OutlyingNumbersAreClampedToTheLoadingRanges) {
  // n and seed sit at the top of their accepted ranges here, so they must pass through while the
  // numbers around them are pulled in.
  const auto p = parseRecipe(
      R"({"kind":"coin","voice":"grains","pitch":-1e9,"fx":{"attack":0,"release":1e9,"sweep":-1e300,"filter":1e308,"bits":-5,"drive":1e300,"echo":1e308,"noise":-1},"n":320000,)"
      R"("events":[{"start":2,"end":0.1,"from":1e308,"to":-1e308,"level":7,"curve":1e-300},{"start":0.5,"end":0.2,"from":0,"to":0,"level":-1,"curve":9e9}],)"
      R"("seed":4294967295,"flavor":{"edge":-3,"grit":1e9,"decay":2,"ratio":1e6,"duty":1e7},"editGainDb":1e300})");
  ASSERT_TRUE(p) << p.error();
  // In field order: attack 0 rises to 1, release 1e9 drops to 380, sweep stops at -200, filter at
  // 18000, bits -5 becomes 3, drive and echo stop at 100, and noise -1 becomes 0.
  const Fx fx{1, 380, -200, 18000, 3, 100, 100, 0};
  EXPECT_EQ(p->fx, fx);
  EXPECT_EQ(p->pitch, -30);
  const Flavor flavor{0, 1, 1, 4.2, 0.8};
  EXPECT_EQ(p->flavor, flavor);
  ASSERT_EQ(p->events.size(), 2u);
  const Event& a = p->events[0];
  // Start stops at 0.997 so that an end 0.003 later still fits within 1. The second event shows
  // the same gap: start 0.5 with end 0.2 gives end 0.503.
  EXPECT_EQ(a.start, 0.997);
  EXPECT_EQ(a.end, 1);
  EXPECT_EQ(a.from, 40);
  EXPECT_EQ(a.to, -36);
  EXPECT_EQ(a.level, 1);
  // A tiny positive curve is raised to 0.1, whereas zero and negative curves are refused in the
  // table of bad input.
  EXPECT_EQ(a.curve, 0.1);
  const Event& b = p->events[1];
  EXPECT_EQ(b.end, 0.503);
  EXPECT_EQ(b.level, 0);
  EXPECT_EQ(b.curve, 4);
  EXPECT_EQ(p->editGainDb, editorGainMax);
  EXPECT_EQ(p->seed, 4294967295u);
}

void expectReadsBackUnchanged(const Patch& p, const std::string& made) {
  const auto back = parseRecipe(recipeText(p));
  // ASSERT leaves only this helper, so a sweep that calls it carries on with its next patch.
  ASSERT_TRUE(back) << made << ": " << back.error();
  EXPECT_EQ(recipeText(*back), recipeText(p)) << made;
}

// Every generator already keeps within the loading ranges, so reading clamps nothing the
// studio makes.
TEST(RecipeJson, EveryGeneratedRecipeReadsBackUnchanged) {
  for (const Kind& kind : kinds()) {
    // Takes every third voice. Each voice and seed gives 28 round trips: the base patch and three
    // variations for each of nine index and amount pairs.
    for (size_t v = 0; v < voices().size(); v += 3) {
      const std::string voice(voices()[v].key);
      for (uint32_t seed : {0u, 1u, 77u, 4294967295u}) {
        const std::string made = std::string(kind.key) + "/" + voice + "/" + std::to_string(seed);
        const Patch base = patch(kind.key, voice, 0, 100, seed);
        expectReadsBackUnchanged(base, "patch " + made);
        for (int index = 0; index < 3; ++index) {
          for (double amount : {10.0, 65.0, 100.0}) {
            // The seed arithmetic is unsigned and wraps, so 4294967295 * 31 + 7 becomes
            // 4294967272.
            expectReadsBackUnchanged(mutate(base, amount, seed * 31 + 7, index, false), "mutate " + made);
            expectReadsBackUnchanged(mutate(base, amount, seed * 31 + 7, index, true), "mutate wide " + made);
            expectReadsBackUnchanged(wideMutate(base, amount, seed * 17 + 3, index), "wideMutate " + made);
          }
        }
      }
    }
    // Kinds without a bank row have no patterns to check and are passed over.
    if (const BankRow* row = findBankRow(kind.key)) {
      for (int n = 0; n < static_cast<int>(row->patterns.size()); ++n)
        for (double pitch : {-12.0, 12.0})
          for (double len : {50.0, 200.0})
            expectReadsBackUnchanged(patternPatch(kind.key, "pulse", pitch, len, 99, n),
                                     "pattern " + std::string(kind.key) + " " + std::to_string(n));
    }
  }
  for (uint32_t seed = 0; seed < 400; ++seed) {
    // The multiplier wraps and scatters neighbouring seeds over the 32-bit range: 1 gives
    // 2654435761 and 2 gives 1013904226.
    auto roll = randomDirections("all", "", seed * 2654435761u);
    ASSERT_TRUE(roll) << roll.error();
    for (const DiceCandidate& c : *roll) expectReadsBackUnchanged(c.recipe, "dice " + std::to_string(seed));
    auto locked = randomDirections("locked", kinds()[seed % kinds().size()].key, seed);
    ASSERT_TRUE(locked) << locked.error();
    for (const DiceCandidate& c : *locked) expectReadsBackUnchanged(c.recipe, "locked dice " + std::to_string(seed));
  }
}

TEST(RecipeJson, DeeplyNestedTextIsRefusedWithoutCrashing) {
  // The brackets balance and the 400000 characters stay below the size limit, so neither a syntax
  // error nor the length explains the refusal.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  EXPECT_FALSE(parseRecipe(deep));
}

}  // namespace
}  // namespace plinkwell
