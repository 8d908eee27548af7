/*
 * Feeds literal JSON to the four readers of the mascot's records and compares the results or the
 * exact refusal texts. The cases mix keys from the real reaction table, such as "bob" and "smoke",
 * with "ghost", which must stay out of it. Renaming a used reaction or adding one called "ghost"
 * would therefore break these tests. ASSERT guards each result before it is dereferenced, and the
 * loops print the input so that a failing row can be found.
 */
#include "mascot/robot_requests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mascot/robot_reactions.h"

namespace plinkwell {
namespace {

// Uses the upper ends of the ranges: turn 19 is the last accepted one and 4294967295 is the
// largest 32-bit seed, which a signed conversion would spoil.
TEST(RobotGuessRequest, ReadsEveryMember) {
  const auto q = robotGuessRequestFromJson(
      R"({"lang":"ja","previousTurn":19,"seeds":[1,2,4294967295],"pacing":1.2,"reaction":"smoke","named":true})");
  ASSERT_TRUE(q) << q.error();
  EXPECT_EQ(q->lang, Lang::ja);
  EXPECT_EQ(q->previousTurn, 19);
  EXPECT_EQ(q->seeds, (std::array<uint32_t, 3>{1, 2, 4294967295u}));
  EXPECT_EQ(q->pacing, 1.2);
  EXPECT_EQ(q->reaction, "smoke");
  EXPECT_TRUE(q->named);

  // A missing or null turn is the first guess; pacing that is not a number is left to the
  // guess (which counts it as 1); "named" is true only as the boolean.
  for (const char* request : {R"({"lang":"en","seeds":[1,2,3],"reaction":"bob","pacing":"fast","named":"yes"})",
                              R"({"lang":"en","previousTurn":null,"seeds":[1,2,3],"reaction":"bob","named":1})"}) {
    const auto plain = robotGuessRequestFromJson(request);
    ASSERT_TRUE(plain) << request << ": " << plain.error();
    EXPECT_EQ(plain->previousTurn, std::nullopt) << request;
    EXPECT_TRUE(std::isnan(plain->pacing)) << request;
    EXPECT_FALSE(plain->named) << request;
  }
}

// Several rows hold more than one error to pin which is reported. A null lang beats turn 99 and
// empty seeds, turn 20 beats two seeds, and two seeds beat the unknown reaction.
TEST(RobotGuessRequest, RefusalsComeInTheOrderOfTheFields) {
  const struct {
    std::string request;
    const char* message;
  } rows[] = {
      {"{", "request: expected a JSON object"},
      {"", "request: expected a JSON object"},
      {R"(["lang","en"])", "request: expected a JSON object"},
      {R"({"lang":"fr","seeds":[1,2,3],"reaction":"bob"})", "lang: expected \"en\" or \"ja\""},
      {R"({"lang":null,"previousTurn":99,"seeds":[]})", "lang: expected \"en\" or \"ja\""},
      {R"({"lang":"en","previousTurn":20,"seeds":[1,2],"reaction":"bob"})",
       "previousTurn: expected null or a whole number 0 to 19"},
      {R"({"lang":"en","previousTurn":-1,"seeds":[1,2,3],"reaction":"bob"})",
       "previousTurn: expected null or a whole number 0 to 19"},
      {R"({"lang":"en","previousTurn":1.5,"seeds":[1,2,3],"reaction":"bob"})",
       "previousTurn: expected null or a whole number 0 to 19"},
      {R"({"lang":"en","previousTurn":"3","seeds":[1,2,3],"reaction":"bob"})",
       "previousTurn: expected null or a whole number 0 to 19"},
      {R"({"lang":"en","seeds":[1,2],"reaction":"ghost"})", "seeds: expected three seeds"},
      {R"({"lang":"en","seeds":[1,2,-3],"reaction":"bob"})", "seeds: expected 32-bit unsigned whole numbers"},
      {R"({"lang":"en","seeds":[1,true,3],"reaction":"bob"})", "seeds: expected 32-bit unsigned whole numbers"},
      {R"({"lang":"en","seeds":[1,2,3],"reaction":"ghost"})", "reaction: expected a reaction key"},
      {R"({"lang":"en","seeds":[1,2,3]})", "reaction: expected a reaction key"},
      {R"({"lang":"en","seeds":[1,2,3],"reaction":["bob"]})", "reaction: expected a reaction key"},
  };
  for (const auto& row : rows) {
    const auto q = robotGuessRequestFromJson(row.request);
    // Stops at the first row that is wrongly accepted, since there would be no error to read from
    // it.
    ASSERT_FALSE(q) << row.request;
    EXPECT_EQ(q.error(), row.message) << row.request;
  }
}

// The deck loses "ghost" as unknown and 7 as not text, keeping "bob" and "sway" in order. The
// sightings lose only the null.
TEST(RobotReactionState, RestoresTheDeckAgainstTheTable) {
  const auto s = robotReactionStateFromJson(
      R"({"deck":["bob","ghost","sway",7],"previous":"smoke","sightings":["sparks",null,"bob"]})");
  ASSERT_TRUE(s) << s.error();
  EXPECT_EQ(s->deck.deck, (std::vector<std::string>{"bob", "sway"}));
  EXPECT_EQ(s->deck.previous, "smoke");
  EXPECT_EQ(s->sightings, (std::vector<std::string>{"sparks", "bob"}));

  // Without a deck list the deck is empty (the next draw refills it) and the previous key
  // is kept as given.
  const auto empty = robotReactionStateFromJson(R"({"previous":"anything"})");
  ASSERT_TRUE(empty) << empty.error();
  EXPECT_TRUE(empty->deck.deck.empty());
  EXPECT_EQ(empty->deck.previous, "anything");
  EXPECT_TRUE(empty->sightings.empty());

  // An empty array and a bare string are valid JSON but not objects, so they get the same refusal
  // as broken text.
  for (const char* bad : {"", "[]", "not json", "\"deck\""})
    EXPECT_EQ(robotReactionStateFromJson(bad).error(), "state: expected a JSON object") << bad;
}

// Of the four cards only one "bob" survives: "ghost" is unknown, the second "bob" is a duplicate,
// and "sway" is the previous key.
TEST(StoredRobotDeck, KeepsADeckOnlyFromTheSameTable) {
  // The total is taken from the table, so the accepted case still matches after reactions are
  // appended.
  const std::string total = std::to_string(robotReactions().size());
  const auto deck = storedRobotDeck(R"({"deck":["bob","ghost","bob","sway"],"previous":"sway","total":)" + total + "}");
  ASSERT_TRUE(deck);
  EXPECT_EQ(deck->deck, (std::vector<std::string>{"bob"}));
  EXPECT_EQ(deck->previous, "sway");
  // A wrong count, a count given as text and a null all yield a deck that is present but empty.
  // That differs from the records below, which have no deck list and yield nothing at all.
  for (const std::string& other : {std::string("47"), std::string("\"48\""), std::string("null")}) {
    const auto stale = storedRobotDeck(R"({"deck":["bob"],"total":)" + other + "}");
    ASSERT_TRUE(stale) << other;
    EXPECT_TRUE(stale->deck.empty()) << other;
  }
  for (const char* ignored : {R"({"previous":"bob"})", R"({"deck":"bob"})", "[]", "", "{"})
    EXPECT_FALSE(storedRobotDeck(ignored)) << ignored;
}

// Unlike a restored deck, this list keeps the repeated "smoke" and the unknown "nope", because no
// table is consulted. Text inside an object or a nested array does not count, as only direct
// members of the outer array are read.
TEST(RobotKeyList, TextMembersOfAnArrayOnly) {
  const struct {
    const char* text;
    std::vector<std::string> keys;
  } rows[] = {
      {R"(["smoke",7,"smoke","nope"])", {"smoke", "smoke", "nope"}},
      {"[]", {}},
      {"not json", {}},
      {R"({"0":"smoke"})", {}},
      {R"([["smoke"]])", {}},
  };
  for (const auto& row : rows) EXPECT_EQ(robotKeyList(row.text), row.keys) << row.text;
}

}  // namespace
}  // namespace plinkwell
