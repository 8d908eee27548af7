#include "engine/recipes/recipe_json.h"

#include <gtest/gtest.h>

#include "engine/classic_patch.h"
#include "engine/synth.h"

namespace plinkwell {
namespace {

TEST(RecipeJson, RoundTripsEveryField) {
  Patch p = patch("alert", "fm", -4, 100, 31337);
  p.editGainDb = 1.25;
  p.events[0].voice = "pluck";
  const auto back = parseRecipe(recipeText(p));
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, p);
  EXPECT_EQ(recipeText(*back), recipeText(p));
}

TEST(RecipeJson, WritesFieldsInRecordOrderAndWholeNumbersPlainly) {
  const std::string text = recipeText(patch("select", "pulse", 0, 100, 1));
  EXPECT_EQ(text.rfind(R"({"kind":"select","voice":"pulse","pitch":0,"fx":{"attack":3,"release":8,)", 0), 0u) << text;
  EXPECT_NE(text.find(R"("n":6240,"events":[)"), std::string::npos);
  EXPECT_EQ(text.find("editGainDb"), std::string::npos);
}

TEST(RecipeJson, MissingFxKeysTakeTheDefaults) {
  const auto p = parseRecipe(
      R"({"kind":"coin","voice":"sine","pitch":0,"fx":{"release":20},"n":4800,"events":[{"start":0,"end":1,"from":0,"to":3,"level":1,"curve":1}],"seed":5,"flavor":{"edge":0.5,"grit":0.5,"decay":0.5,"ratio":2,"duty":0.5}})");
  ASSERT_TRUE(p) << p.error();
  Fx expected;
  expected.release = 20;
  EXPECT_EQ(p->fx, expected);
}

TEST(RecipeJson, BadInputNamesTheField) {
  const std::string good =
      R"({"kind":"coin","voice":"sine","pitch":0,"n":4800,"events":[{"start":0,"end":1,"from":0,"to":3,"level":1,"curve":1}],"seed":5,"flavor":{"edge":0.5,"grit":0.5,"decay":0.5,"ratio":2,"duty":0.5}})";
  ASSERT_TRUE(parseRecipe(good));
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  std::string manyEvents = R"("events":[)";
  for (int i = 0; i < 41; ++i)
    manyEvents += std::string(i ? "," : "") + R"({"start":0,"end":1,"from":0,"to":3,"level":1,"curve":1})";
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
      {std::string(recipeTextLimit + 1, ' '), "recipe: larger than 1 MiB"},
  };
  for (const auto& row : rows) {
    const auto r = parseRecipe(row.text);
    ASSERT_FALSE(r) << row.prefix;
    EXPECT_EQ(r.error().rfind(row.prefix, 0), 0u) << "got: " << r.error();
    EXPECT_EQ(r.error().find('\n'), std::string::npos);
  }
}

TEST(RecipeJson, DeeplyNestedTextIsRefusedWithoutCrashing) {
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  EXPECT_FALSE(parseRecipe(deep));
}

}  // namespace
}  // namespace plinkwell
