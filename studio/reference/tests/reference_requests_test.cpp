/*
 * Feeds literal JSON texts to the four record readers and compares the results with expected
 * values or messages. The traits reader must reject a bad record with an exact message, while the
 * others must yield an empty list, default members or empty fields. One complete traits record is
 * shared by the strict and the lenient reader, which must agree on it.
 */
#include "reference/reference_requests.h"

#include <gtest/gtest.h>

#include <string>

namespace plinkwell {
namespace {

constexpr const char* allTraits =
    R"({"character":"metal","reg":"high","bright":"dark","direction":"up","rhythm":"many","attack":"swell",)"
    R"("tail":"long","size":"short"})";

TEST(TraitsFromText, ReadsARecordWithEveryFieldOneOfItsValues) {
  const auto t = traitsFromText(allTraits);
  ASSERT_TRUE(t) << t.error();
  EXPECT_EQ(t->character, "metal");
  EXPECT_EQ(t->size, "short");
  // Writing the record out and reading it back must lose nothing.
  EXPECT_EQ(traitsFromText(traitsToJson(*t).dump()).value(), *t);

  // The first two rows fail in parsing, the rest in the record check. A missing field gives the
  // same message as a wrong value, and "wood" is reported although later fields are missing too.
  const struct {
    const char* text;
    const char* message;
  } rows[] = {
      {"", "traits: not JSON"},
      {"{", "traits: not JSON"},
      {"[]", "traits: expected an object"},
      {R"({"character":"tone"})", "traits.reg: expected one of its values"},
      {R"({"character":"wood","reg":"mid"})", "traits.character: expected one of its values"},
  };
  for (const auto& row : rows) EXPECT_EQ(traitsFromText(row.text).error(), row.message) << row.text;
}

TEST(SeedListFromText, ExactlyTheCountOfFiniteNumbers) {
  // Numbers outside 32 bits wrap: 4294967296 becomes 0 and -1 becomes 4294967295, while 2.5 loses
  // its fraction. 1e999 is too large for a double.
  const struct {
    const char* text;
    size_t count;
    std::vector<uint32_t> seeds;
  } rows[] = {
      {"[1, 2, 3]", 3, {1, 2, 3}},
      {"[4294967296, -1, 2.5]", 3, {0, 4294967295u, 2}},
      {"[1, 2, 3, 4, 5, 6, 7, 8]", 8, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"[1, 2]", 3, {}},
      {"[1, 2, 3, 4]", 3, {}},
      {R"([1, "2", 3])", 3, {}},
      {"[1, null, 3]", 3, {}},
      {"[1, 2, 1e999]", 3, {}},
      {"3", 3, {}},
      {"", 3, {}},
  };
  for (const auto& row : rows) EXPECT_EQ(seedListFromText(row.text, row.count), row.seeds) << row.text;
}

TEST(FamilyLevelFromText, MembersThatDoNotReadKeepTheDefaults) {
  // Rows expecting {} compare against a default FamilyLevel; the number 1 does not count as a
  // boolean.
  const struct {
    const char* text;
    FamilyLevel level;
  } rows[] = {
      {R"({"normalized":true,"manualDb":-3.5})", {true, -3.5}},
      {R"({"normalized":false,"manualDb":6})", {false, 6}},
      {R"({"normalized":"yes","manualDb":"-3"})", {}},
      {R"({"normalized":1,"manualDb":null})", {}},
      {R"({"manualDb":1e999})", {}},
      {"[true, -3]", {}},
      {"", {}},
  };
  for (const auto& row : rows) EXPECT_EQ(familyLevelFromText(row.text), row.level) << row.text;
}

TEST(TraitChoicesFromText, FieldsThatAreNotTextBecomeEmptyForValidTraits) {
  // "neon" is text, so it passes through here although it is no valid brightness; validTraits
  // replaces it below.
  const Traits choices = traitChoicesFromText(R"({"character":"metal","reg":7,"bright":"neon"})");
  EXPECT_EQ(choices.character, "metal");
  EXPECT_EQ(choices.reg, "");
  EXPECT_EQ(choices.bright, "neon");
  EXPECT_EQ(choices.size, "");
  Traits expected;
  expected.character = "metal";
  EXPECT_EQ(validTraits(choices), expected);
  EXPECT_EQ(traitChoicesFromText(allTraits), traitsFromText(allTraits).value());
  for (const char* other : {"", "[]", "\"metal\""}) EXPECT_EQ(traitChoicesFromText(other), initialTraits) << other;
}

}  // namespace
}  // namespace plinkwell
