/*
 * Checks the path from request text to a broad set and back: JSON text becomes a request, or one
 * message naming the field that was refused. The round-trip test then makes a set from a request,
 * writes it as JSON and feeds its deck into the next request, as a caller asking for set after set
 * would. The seed reader and the language keys are tried on their own, with near misses beside the
 * accepted forms.
 */
#include "engine/broad_set_json.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/json/seeds_json.h"
#include "engine/lang_key.h"

namespace plinkwell {
namespace {

// Two adjacent literals that join into one object. The third seed, 4294967295, is the largest
// 32-bit unsigned value, so a reader that went through a signed int would show here. The
// round-trip test also builds its next request from this text.
constexpr const char* full =
    R"({"kind":"coin","voice":"pulse","pattern":4,"pitch":-3,"length":150,"seeds":[1,2,4294967295],)"
    R"("batch":7,"lastAutoPurpose":"jump","deck":{"coin":[3,1,11],"laser":[]}})";

TEST(BroadRequestJson, ReadsEveryMember) {
  const auto q = broadRequestFromText(full);
  ASSERT_TRUE(q) << q.error();
  EXPECT_EQ(q->kind, "coin");
  EXPECT_EQ(q->voice, "pulse");
  EXPECT_EQ(q->pattern, 4);
  EXPECT_EQ(q->pitch, -3);
  EXPECT_EQ(q->length, 150);
  EXPECT_EQ(q->seeds, (std::array<uint32_t, 3>{1, 2, 4294967295u}));
  EXPECT_EQ(q->batch, 7);
  EXPECT_EQ(q->lastAutoPurpose, "jump");
  EXPECT_EQ(q->deck.at("coin"), (std::vector<int>{3, 1, 11}));
  EXPECT_TRUE(q->deck.at("laser").empty());

  // "auto" as the pattern reads as no value, while kind and voice stay text. The absent batch
  // becomes 0, the absent lastAutoPurpose no value, and a null deck an empty one.
  const auto automatic = broadRequestFromText(
      R"({"kind":"auto","voice":"auto","pattern":"auto","pitch":0,"length":100,"seeds":[0,0,0],"deck":null})");
  ASSERT_TRUE(automatic) << automatic.error();
  EXPECT_EQ(automatic->pattern, std::nullopt);
  EXPECT_EQ(automatic->batch, 0);
  EXPECT_EQ(automatic->lastAutoPurpose, std::nullopt);
  EXPECT_TRUE(automatic->deck.empty());
}

TEST(BroadRequestJson, RefusalsNameTheFirstBadField) {
  // The members without their braces, so that a row can append one more member. Rows that change
  // or leave out one of these members spell out the whole object instead. Many rows sit just past
  // a limit: pattern 12 where 11 is the last, a deck of 13 numbers where 12 fit.
  const std::string base = R"("kind":"coin","voice":"pulse","pitch":0,"length":100,"seeds":[1,2,3])";
  const struct {
    std::string request;
    const char* message;
  } rows[] = {
      {"", "request: not valid JSON"},
      {"[]", "request: expected an object"},
      {std::string("{") + base + "}" + '\0', "request: holds a NUL byte"},
      {R"({"voice":"pulse","pitch":0,"length":100,"seeds":[1,2,3]})", "kind: missing"},
      {R"({"kind":3,"voice":"pulse","pitch":0,"length":100,"seeds":[1,2,3]})", "kind: expected text"},
      {"{" + base + R"(,"pattern":12})", "pattern: expected 0 to 11 or \"auto\""},
      {"{" + base + R"(,"pattern":"Auto"})", "pattern: expected 0 to 11 or \"auto\""},
      {"{" + base + R"(,"pattern":1.5})", "pattern: expected 0 to 11 or \"auto\""},
      {R"({"kind":"coin","voice":"pulse","pitch":"up","length":100,"seeds":[1,2,3]})", "pitch: expected a number"},
      {R"({"kind":"coin","voice":"pulse","pitch":0,"seeds":[1,2,3]})", "length: missing"},
      {R"({"kind":"coin","voice":"pulse","pitch":0,"length":100,"seeds":[1,2]})", "seeds: expected 3 seeds"},
      {R"({"kind":"coin","voice":"pulse","pitch":0,"length":100})", "seeds: missing"},
      {R"({"kind":"coin","voice":"pulse","pitch":0,"length":100,"seeds":[1,2,"3"]})",
       "seeds: expected 32-bit unsigned whole numbers"},
      {"{" + base + R"(,"batch":-1})", "batch: expected a whole number"},
      {"{" + base + R"(,"lastAutoPurpose":5})", "lastAutoPurpose: expected text"},
      {"{" + base + R"(,"deck":[]})", "deck: expected an object"},
      {"{" + base + R"(,"deck":{"coin":[12]}})", "deck.\"coin\": expected pattern numbers 0 to 11"},
      {"{" + base + R"(,"deck":{"coin":[0,0,0,0,0,0,0,0,0,0,0,0,0]}})",
       "deck.\"coin\": expected up to 12 pattern numbers"},
      {"{" + base + R"(,"deck":{"coin":3}})", "deck.\"coin\": expected up to 12 pattern numbers"},
  };
  // The ASSERT stops at a request that was wrongly accepted, since there would be no error to read
  // on the next line.
  for (const auto& row : rows) {
    const auto q = broadRequestFromText(row.request);
    ASSERT_FALSE(q) << row.request;
    EXPECT_EQ(q.error(), row.message) << row.request;
  }
}

TEST(BroadRequestJson, ASetReadsBackAsTheNextRequestsDecks) {
  auto q = broadRequestFromText(full);
  ASSERT_TRUE(q) << q.error();
  auto set = broadSet(*q);
  ASSERT_TRUE(set) << set.error();
  // Going through dump and parse means the comparison below sees what survives as text, not the
  // in-memory value.
  const Json written = Json::parse(broadSetToJson(*set).dump());
  Json next = Json::parse(full);
  // Just these two members are carried over; kind, voice, seeds and the rest stay those of the
  // first request.
  next["deck"] = written["deck"];
  next["lastAutoPurpose"] = written["lastAutoPurpose"];
  const auto again = broadRequestFromJson(next);
  ASSERT_TRUE(again) << again.error();
  EXPECT_EQ(again->deck, set->deck);
  EXPECT_EQ(again->lastAutoPurpose, set->lastAutoPurpose);
}

// 2.0 counts as whole because its value is, whatever its spelling. 4294967296 is 2^32, one more
// than a 32-bit seed holds.
TEST(ThreeSeeds, ExactlyThreeUnsignedWholeNumbers) {
  const struct {
    const char* object;
    const char* message;  ///< nullptr: read
  } rows[] = {
      {R"({"seeds":[0,1,4294967295]})", nullptr},
      {R"({"seeds":[0,1,2.0]})", nullptr},
      {R"({})", "seeds: expected three seeds"},
      {R"({"seeds":[1,2,3,4]})", "seeds: expected three seeds"},
      {R"({"seeds":{"0":1}})", "seeds: expected three seeds"},
      {R"({"seeds":[1,2,4294967296]})", "seeds: expected 32-bit unsigned whole numbers"},
      {R"({"seeds":[1,false,3]})", "seeds: expected 32-bit unsigned whole numbers"},
  };
  for (const auto& row : rows) {
    JsonReader r;
    threeSeeds(r, Json::parse(row.object));
    // A reader that met no failure has an empty message, so a null row message is compared as "".
    EXPECT_EQ(r.message(), row.message ? row.message : "") << row.object;
  }
}

TEST(LangKey, OnlyTheTwoKeysNameAnEdition) {
  EXPECT_EQ(langFromKey("en"), Lang::en);
  EXPECT_EQ(langFromKey("ja"), Lang::ja);
  // Keys match exactly: another case, a region suffix or a leading space gives no edition.
  for (const char* other : {"", "EN", "en-GB", "jp", " ja"}) EXPECT_EQ(langFromKey(other), std::nullopt) << other;
  for (Lang lang : {Lang::en, Lang::ja}) EXPECT_EQ(langFromKey(langKey(lang)), lang);
}

}  // namespace
}  // namespace plinkwell
