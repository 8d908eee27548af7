// Recipes from outside, with numbers no generator makes, render to finite samples without
// aborting, and the conversions under the render stay defined.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/checked_synth.h"
#include "engine/extra_osc.h"
#include "engine/numbers.h"
#include "engine/recipes/recipe_json.h"

namespace plinkwell {
namespace {

/// A recipe of `voice` whose fx, flavor members and one event are replaced by `changes`.
std::string recipe(const std::string& voice, const Json& changes) {
  Json j = Json::parse(R"({"kind":"boom","voice":"pulse","pitch":0,"fx":{},"n":9600,
      "events":[{"start":0,"end":1,"from":0,"to":-12,"level":1,"curve":1}],"seed":3,
      "flavor":{"edge":0.5,"grit":0.5,"decay":0.5,"ratio":2,"duty":0.5}})");
  j["voice"] = voice;
  for (const char* part : {"fx", "flavor"})
    if (changes.contains(part))
      for (const auto& [key, value] : changes[part].items()) j[part][key] = value;
  if (changes.contains("event"))
    for (const auto& [key, value] : changes["event"].items()) j["events"][0][key] = value;
  return j.dump();
}

TEST(UntrustedRecipe, OutlyingNumbersRenderFiniteSamples) {
  const struct {
    const char* what;
    std::string text;
  } rows[] = {
      {"grains with a huge duty", recipe("grains", {{"flavor", {{"duty", 1e7}}}})},
      {"grains with huge duty and ratio", recipe("grains", {{"flavor", {{"duty", 100}, {"ratio", 1e6}}}})},
      {"echo near the largest double", recipe("pulse", {{"fx", {{"echo", 1e308}}}})},
      {"drive and filter beyond reason",
       recipe("saw", {{"fx", {{"drive", 1e300}, {"filter", -1e300}, {"bits", -40}}}})},
      {"noise hold from a huge edge", recipe("noise", {{"fx", {{"noise", 1e9}}}, {"flavor", {{"edge", 5e8}}}})},
      {"pitch beyond the largest double's bits",
       recipe("pluck", {{"event", {{"from", 1e308}, {"to", -1e308}, {"level", 1e300}, {"curve", 1e300}}}})},
      {"a tiny curve and a late start",
       recipe("fm", {{"fx", {{"sweep", 1e300}, {"attack", -5}, {"release", 1e300}}},
                     {"event", {{"start", 0.9999999}, {"end", -3}, {"to", 40}, {"curve", 1e-300}}}})},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const auto p = parseRecipe(row.text);
    ASSERT_TRUE(p) << p.error();
    EXPECT_NE(recipeText(*p), row.text);  // something was held to its range
    const auto samples = synthChecked(*p);
    ASSERT_TRUE(samples) << samples.error();
    EXPECT_EQ(samples->size(), 9600u);
  }
}

// A recipe made in code can still hold what no reader lets through; its render is then an
// error rather than a buffer of NaN handed on as a sound.
TEST(UntrustedRecipe, NonFiniteRendersAreErrors) {
  auto p = parseRecipe(recipe("pulse", Json::object()));
  ASSERT_TRUE(p);
  Patch loud = *p;
  loud.fx.echo = 1e308;
  const auto samples = synthChecked(loud);
  ASSERT_FALSE(samples);
  EXPECT_EQ(samples.error(), "render: the sound has samples that are not finite numbers");
  EXPECT_TRUE(synthChecked(*p));
}

TEST(UntrustedRecipe, SeedBitsOfAnyNumberAreDefined) {
  EXPECT_EQ(bits32(-1), 4294967295u);
  EXPECT_EQ(bits32(4294967296.0 + 5), 5u);
  EXPECT_EQ(bits32(1e308), bits32(std::fmod(1e308, 4294967296.0)));
  EXPECT_EQ(bits32(INFINITY), 0u);
  EXPECT_EQ(bits32(-INFINITY), 0u);
  EXPECT_EQ(bits32(NAN), 0u);
  Patch p;
  Event e;
  e.from = 1e308;
  e.start = 1e308;
  EXPECT_EQ(eventSeed(p, e), 0u);
}

}  // namespace
}  // namespace plinkwell
