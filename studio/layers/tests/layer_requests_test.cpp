/*
 * These tests pin how JSON text sent to the layer code is read: number lists, whole studio records
 * and single named layers. Accepted studios are compared through projectText, so two studios count
 * as equal when their written form is equal. Refusals are compared by message, exactly where a row
 * gives one and otherwise by the shared "studio: " prefix.
 */
#include "layers/layer_requests.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/classic_patch.h"
#include "layers/js_json.h"
#include "layers/project.h"

namespace plinkwell {
namespace {

// Elements that are not finite numbers are skipped rather than ending the list: 1e999 overflows to
// infinity and drops out, yet the 4 after it is kept. Numbers wrap modulo 2^32 after truncation,
// so 4294967296 gives 0, -1 gives 4294967295 and 2.9 gives 2.
TEST(FreshWords, TakesTheFiniteNumbersInOrderAndRemembersRunningOut) {
  const struct {
    const char* text;
    std::vector<uint32_t> words;
  } rows[] = {
      {"[1, 2, 4294967295]", {1, 2, 4294967295u}},
      {"[4294967296, -1, 2.9]", {0, 4294967295u, 2}},
      {R"([1, "2", null, [3], 1e999, 4])", {1, 4}},
      {"[]", {}},
      {"7", {}},
      {"not json", {}},
      {R"({"0": 1})", {}},
  };
  for (const auto& row : rows) EXPECT_EQ(FreshWords(row.text).words(), row.words) << row.text;

  FreshWords given("[5, 6]");
  const WordSource next = given.source();
  EXPECT_EQ(next(), 5u);
  EXPECT_EQ(next(), 6u);
  EXPECT_FALSE(given.exhausted());
  // Taking the last word does not count as exhaustion; asking for one more does, and that call
  // yields 0.
  EXPECT_EQ(next(), 0u);
  EXPECT_TRUE(given.exhausted());
}

// The counter restarts at 1 on every call, so separate calls build studios with the same text and
// can stand as each other's expected value.
Studio twoLayers() {
  uint32_t word = 1;
  const WordSource words = [&word] { return word++; };
  Studio s;
  s.layers.push_back(makeLayer(patch("coin", "pulse", 0, 100, 5), "Arpeggio", words, 0, -6, 0));
  s.layers.push_back(makeLayer(patch("boom", "fm", -3, 100, 6), "Tail 2", words, 120, -11.5, 33.3));
  return s;
}

TEST(StudioFromText, ReadsThePageRecordAndRefusesBeforeReadingIt) {
  const std::string text = jsJsonText(studioToJson(twoLayers()), 0);
  const auto studio = studioFromText(text);
  ASSERT_TRUE(studio) << studio.error();
  EXPECT_EQ(projectText(*studio), projectText(twoLayers()));
  const auto record = studioRecordFromText(text);
  ASSERT_TRUE(record) << record.error();
  EXPECT_EQ(projectTextOf(*record), projectText(twoLayers()));

  // Trailing spaces leave the JSON valid, so size alone can refuse this row.
  std::string huge = text;
  huge.append(projectSizeLimit, ' ');
  std::string deep(40, '[');
  deep += std::string(40, ']');
  const struct {
    std::string text;
    const char* studio;  ///< studioFromText's refusal
    const char* record;  ///< studioRecordFromText's
  } rows[] = {
      {huge, "studio: larger than 8 MiB", "studio: larger than 8 MiB"},
      {"{\"layers\": [", nullptr, nullptr},
      {deep, nullptr, nullptr},
      {"[]", nullptr, "studio: expected a JSON object"},
  };
  for (const auto& row : rows) {
    const auto s = studioFromText(row.text);
    const auto r = studioRecordFromText(row.text);
    ASSERT_FALSE(s) << row.text.substr(0, 40);
    ASSERT_FALSE(r) << row.text.substr(0, 40);
    EXPECT_EQ(s.error().rfind("studio: ", 0), 0u) << s.error();
    EXPECT_EQ(r.error().rfind("studio: ", 0), 0u) << r.error();
    // A null expectation means only the prefix is checked, leaving the rest of the wording free to
    // change.
    if (row.studio) {
      EXPECT_EQ(s.error(), row.studio);
    }
    if (row.record) {
      EXPECT_EQ(r.error(), row.record);
    }
  }
  // Both readers must give the same refusal for deep nesting.
  EXPECT_EQ(studioFromText(deep).error(), studioRecordFromText(deep).error());
}

Layer named(std::string name, std::optional<AutoRole> role = std::nullopt) {
  Layer layer;
  layer.name = std::move(name);
  layer.autoRole = std::move(role);
  return layer;
}

TEST(NamedLayer, ReadsTheMembersTheShownNameDependsOn) {
  const struct {
    const char* text;
    std::optional<Layer> layer;
  } rows[] = {
      {R"({"name":"Tail 2","autoRole":{"role":"tail","ordinal":2}})", named("Tail 2", AutoRole{"tail", 2})},
      {R"({"name":"Mine","autoRole":{"role":"tail","ordinal":500}})", named("Mine", AutoRole{"tail", 99})},
      {R"({"name":"Mine","autoRole":{"role":"tail","ordinal":"2"}})", named("Mine")},
      {R"({"name":"Mine","autoRole":{"role":3,"ordinal":2}})", named("Mine")},
      {R"({"name":"Mine","autoRole":"tail"})", named("Mine")},
      {R"({"name":7})", named("")},
      {"[]", std::nullopt},
      {"", std::nullopt},
  };
  // An ordinal of 500 is clamped to 99, while a wrongly typed role or ordinal drops the whole
  // autoRole and keeps the name.
  for (const auto& row : rows) {
    const auto layer = namedLayerFromText(row.text);
    ASSERT_EQ(layer.has_value(), row.layer.has_value()) << row.text;
    if (!layer) continue;
    EXPECT_EQ(layer->name, row.layer->name) << row.text;
    EXPECT_EQ(layer->autoRole, row.layer->autoRole) << row.text;
  }
}

}  // namespace
}  // namespace plinkwell
