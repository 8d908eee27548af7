/*
 * Checks how JSON from outside becomes the values the text modes work with. A generation request
 * is read strictly: the first bad field refuses it with a message that names the field. Stored
 * data is read leniently: history rows, plan steps and mood tags that do not read are dropped, and
 * numbers out of range are pulled back into it. Writers are tested by reading their output again,
 * so both directions have to change together.
 */
#include "text/text_request.h"

#include <gtest/gtest.h>

#include <string>

namespace plinkwell {
namespace {

TEST(TextRequest, ReadsEveryMemberOfAValidRequest) {
  const auto q = textRequestFromJson(
      R"({"lang":"en","seeds":[0,4294967295,7],"history":[["word:beep",2]],"pacing":1.43,"texture":"metal",)"
      R"("typed":"Beep!"})");
  ASSERT_TRUE(q) << q.error();
  EXPECT_EQ(q->lang, Lang::en);
  // 0 and 4294967295 are the two ends of the 32-bit range, and both must be accepted.
  EXPECT_EQ(q->seeds, (std::array<uint32_t, 3>{0, 4294967295u, 7}));
  EXPECT_EQ(q->history.entries, (std::vector<std::pair<std::string, int>>{{"word:beep", 2}}));
  EXPECT_EQ(q->settings.pacing, 1.43);
  EXPECT_EQ(q->settings.texture, Texture::metal);
  EXPECT_EQ(q->typed, "Beep!");

  // Only lang and seeds are required; the other members fall back to the defaults checked below.
  const auto plain = textRequestFromJson(R"({"lang":"ja","seeds":[1,2,3]})");
  ASSERT_TRUE(plain) << plain.error();
  EXPECT_EQ(plain->lang, Lang::ja);
  EXPECT_TRUE(plain->history.entries.empty());
  EXPECT_EQ(plain->settings.pacing, pacingNormal);
  EXPECT_EQ(plain->settings.texture, Texture::automatic);
  EXPECT_EQ(plain->typed, "");
}

// The last row has both a short seed list and an unknown texture, and the seeds are reported,
// which fixes the order of the checks. A texture of null is refused, although leaving the member
// out is fine.
TEST(TextRequest, RefusalsNameTheFirstBadField) {
  const struct {
    // The type has to be std::string because one row ends in a NUL byte after the closing brace; a
    // plain C string would lose that byte and turn into a valid request.
    std::string request;
    const char* message;
  } rows[] = {
      {"", "request: expected a JSON object"},
      {"{", "request: expected a JSON object"},
      {"[1,2,3]", "request: expected a JSON object"},
      {std::string(R"({"lang":"en","seeds":[1,2,3]})") + '\0', "request: expected a JSON object"},
      {R"({"seeds":[1,2,3]})", "lang: expected \"en\" or \"ja\""},
      {R"({"lang":"EN","seeds":[1,2,3]})", "lang: expected \"en\" or \"ja\""},
      {R"({"lang":7,"seeds":[1,2,3]})", "lang: expected \"en\" or \"ja\""},
      {R"({"lang":"en"})", "seeds: expected three seeds"},
      {R"({"lang":"en","seeds":[1,2]})", "seeds: expected three seeds"},
      {R"({"lang":"en","seeds":"1,2,3"})", "seeds: expected three seeds"},
      {R"({"lang":"en","seeds":[1,2,-1]})", "seeds: expected 32-bit unsigned whole numbers"},
      {R"({"lang":"en","seeds":[1,2,4294967296]})", "seeds: expected 32-bit unsigned whole numbers"},
      {R"({"lang":"en","seeds":[1,2.5,3]})", "seeds: expected 32-bit unsigned whole numbers"},
      {R"({"lang":"en","seeds":[1,"2",3]})", "seeds: expected 32-bit unsigned whole numbers"},
      {R"({"lang":"en","seeds":[1,null,3]})", "seeds: expected 32-bit unsigned whole numbers"},
      {R"({"lang":"en","seeds":[1,2,3],"pacing":"slow"})", "pacing: expected a number"},
      {R"({"lang":"en","seeds":[1,2,3],"texture":"wood"})", "texture: expected auto, round, metal or noise"},
      {R"({"lang":"en","seeds":[1,2,3],"texture":null})", "texture: expected auto, round, metal or noise"},
      {R"({"lang":"en","seeds":[1,2],"texture":"wood"})", "seeds: expected three seeds"},
  };
  for (const auto& row : rows) {
    const auto q = textRequestFromJson(row.request);
    // This has to stop the test on success, because error() may not be read from a result that
    // holds a value.
    ASSERT_FALSE(q) << row.request;
    EXPECT_EQ(q.error(), row.message) << row.request;
  }
}

// The typed text alone fills the limit, so the members around it push the request over. The JSON
// is well formed, and only its size causes the refusal.
TEST(TextRequest, OversizedRequestIsRefused) {
  std::string huge = R"({"lang":"en","seeds":[1,2,3],"typed":")";
  huge.append(textRequestLimit, 'a');
  huge += "\"}";
  EXPECT_EQ(textRequestFromJson(huge).error(), "request: expected a JSON object");
}

// The stored history comes back from the recovery record: whatever is in it, the rows that
// read are kept and the rest is left out, so a damaged record never stops generation.
TEST(TakeHistory, StoredRowsThatDoNotReadAreLeftOut) {
  // Counts are repaired where they are numbers: 2.9 is cut to 2, -4 is raised to 0 and 1e300 is
  // held at the largest int. A count given as text, a key that is no string or a row without
  // exactly two items drops that row only. A history that is no list reads as empty.
  const struct {
    const char* history;
    std::vector<std::pair<std::string, int>> kept;
  } rows[] = {
      {R"([["word:a",1],["sentence:b",0]])", {{"word:a", 1}, {"sentence:b", 0}}},
      {R"([["a",2.9]])", {{"a", 2}}},
      {R"([["a",-4]])", {{"a", 0}}},
      {R"([["a",1e300]])", {{"a", 2147483647}}},
      {R"([["a","1"],[1,1],["a"],["a",1,2],"a",null,["b",3]])", {{"b", 3}}},
      {R"({"a":1})", {}},
      {R"("a")", {}},
  };
  for (const auto& row : rows) {
    const TakeHistory h = takeHistoryFromJson(Json::parse(row.history));
    EXPECT_EQ(h.entries, row.kept) << row.history;
  }
}

TEST(TakeHistory, OnlyTheMostRecentRowsStayAndTheWriterReadsBack) {
  Json rows = Json::array();
  // Ten rows more than the limit of 120. The oldest stand first and are the ones dropped, so k0 to
  // k9 go and k10 leads.
  for (int i = 0; i < 130; ++i) {
    std::string key = "k";
    key += std::to_string(i);
    rows.push_back(Json::array({key, i}));
  }
  const TakeHistory h = takeHistoryFromJson(rows);
  ASSERT_EQ(h.entries.size(), takeHistoryLimit);
  EXPECT_EQ(h.entries.front().first, "k10");
  EXPECT_EQ(h.entries.back().first, "k129");
  // Goes through dumped text, not just the Json value, as a stored record would.
  EXPECT_EQ(takeHistoryFromJson(Json::parse(takeHistoryToJson(h).dump())), h);
}

TEST(SentenceStep, StoredStepsAreHeldToTheirRanges) {
  // Pauses are held to 1500 ms and counts to 1..12. A quality keeps only its sign, so 2 becomes 1
  // and -0.5 becomes -1, and one that is not a number becomes 0. Only a missing or unknown id, or
  // a row that is no object, loses the whole step.
  const struct {
    const char* row;
    std::optional<SentenceStep> step;
  } rows[] = {
      {R"({"id":"gap","ms":400})", SentenceStep{.id = "gap", .ms = 400}},
      {R"({"id":"gap","ms":9000})", SentenceStep{.id = "gap", .ms = 1500}},
      {R"({"id":"gap","ms":"long"})", SentenceStep{.id = "gap", .ms = 0}},
      {R"({"id":"door","count":3,"gain":2,"size":-0.5,"bend":0,"pitch":"up"})",
       SentenceStep{.id = "door", .count = 3, .gain = 1, .size = -1}},
      {R"({"id":"door","count":40})", SentenceStep{.id = "door", .count = 12}},
      {R"({"id":"door","count":0.2})", SentenceStep{.id = "door", .count = 1}},
      {R"({"id":"door"})", SentenceStep{.id = "door"}},
      {R"({"id":"dragon"})", std::nullopt},
      {R"({"id":5})", std::nullopt},
      {R"({"ms":5})", std::nullopt},
      {R"(["gap"])", std::nullopt},
  };
  for (const auto& row : rows) EXPECT_EQ(sentenceStepFromJson(Json::parse(row.row)), row.step) << row.row;
  // Once a step has been brought into range, writing and reading it must change nothing. Rows that
  // gave no step have nothing to write.
  for (const auto& row : rows) {
    if (row.step) {
      EXPECT_EQ(sentenceStepFromJson(Json::parse(sentenceStepToJson(*row.step).dump())), row.step);
    }
  }
}

TEST(StoredLists, PlansAndTagsKeepWhatReadsAndRefuseWhatIsNoList) {
  // The unknown profile and the bare number are dropped without failing the plan, and the
  // remaining steps keep their order.
  const auto plan = storedSentencePlan(R"([{"id":"door","count":2},{"id":"dragon"},7,{"id":"gap","ms":300}])");
  ASSERT_TRUE(plan) << plan.error();
  ASSERT_EQ(plan->size(), 2u);
  EXPECT_EQ((*plan)[0].id, "door");
  EXPECT_TRUE((*plan)[1].isPause());
  for (const char* bad : {"", "{", R"({"id":"gap"})", "null"})
    EXPECT_EQ(storedSentencePlan(bad).error(), "plan: expected a list of steps") << bad;

  // Unknown ids and values that are not strings are skipped in the same way; only input that is no
  // JSON list is an error.
  const auto tags = storedMoodTags(R"(["warm","nope",3,"cold"])");
  ASSERT_TRUE(tags) << tags.error();
  EXPECT_EQ(*tags, (std::vector<std::string>{"warm", "cold"}));
  for (const char* bad : {"", "warm", R"({"warm":1})"})
    EXPECT_EQ(storedMoodTags(bad).error(), "tags: expected a list of mood ids") << bad;
}

TEST(TextErrorKey, EveryKindHasAKeyThatReadsBack) {
  // The list is written by hand, so a new TextError is tested only after it is added here.
  for (TextError e : {TextError::wordUnrecognised, TextError::sentenceHelp, TextError::sentenceLimit,
                      TextError::sentenceDurationLimit, TextError::moodUnrecognised})
    EXPECT_EQ(textErrorFromKey(textErrorKey(e)), e);
  // Keys must match exactly: a spelling with a capital first letter reads as no error kind.
  EXPECT_EQ(textErrorFromKey("WordUnrecognised"), std::nullopt);
  EXPECT_EQ(textErrorFromKey(""), std::nullopt);
}

}  // namespace
}  // namespace plinkwell
