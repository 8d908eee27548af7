/*
 * Turns JSON text from the page into typed requests, reaction state and key lists. Each public
 * reader first parses under the shared size limit, then picks out members by name. A guess request
 * is strict and reports its first refusal, while the deck and key readers drop what they cannot
 * use. Deck lists pass through restoredRobotDeck, which checks them against the reaction table;
 * sightings and plain key lists are only filtered for text.
 */
#include "mascot/robot_requests.h"

#include <cmath>

#include "engine/json/json_reader.h"
#include "engine/json/seeds_json.h"
#include "engine/lang_key.h"
#include "mascot/robot_catalog.h"
#include "mascot/robot_reactions.h"

namespace plinkwell {
namespace {

// The refusal text spells out 19, so it must change together with robotBankSize. A value of the
// wrong type, such as "3", is refused like one out of range.
constexpr NumberRule previousTurnRule{.name = "previousTurn",
                                      .acceptLo = 0,
                                      .acceptHi = robotBankSize - 1,
                                      .whole = true,
                                      .mistyped = Mistyped::asRefused,
                                      .refusal = "expected null or a whole number 0 to 19"};
// A missing or mistyped value yields the fallback given at the call, so pacing and total cannot
// refuse a record.
constexpr NumberRule pacingRule{.name = "pacing", .absent = Absent::keep, .mistyped = Mistyped::asAbsent};
constexpr NumberRule totalRule{.name = "total", .absent = Absent::keep, .mistyped = Mistyped::asAbsent};

std::optional<Json> parsed(std::string_view text) {
  auto j = parseJsonText(text, robotRecordLimit, "");
  if (!j) return std::nullopt;
  return std::move(*j);
}

// Accepts a null pointer, so a looked-up member can be passed on unchecked. Order and duplicates
// are kept.
std::vector<std::string> keysOf(const Json* j) {
  std::vector<std::string> out;
  if (!j || !j->is_array()) return out;
  for (const Json& k : *j)
    if (k.is_string()) out.push_back(k.get<std::string>());
  return out;
}

/// A text member, or nothing when it is absent or anything but text.
std::optional<std::string> keyOf(const Json& j, std::string_view name) {
  const Json* v = JsonReader::member(j, name);
  if (!v || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

}  // namespace

Result<RobotGuessRequest> robotGuessRequestFromJson(std::string_view text) {
  using R = Result<RobotGuessRequest>;
  const auto j = parsed(text);
  if (!j || !j->is_object()) return R::failure("request: expected a JSON object");
  RobotGuessRequest q;
  const auto lang = keyOf(*j, "lang");
  const auto edition = lang ? langFromKey(*lang) : std::nullopt;
  if (!edition) return R::failure(std::string(langRefusal));
  q.lang = *edition;
  JsonReader r;
  // A missing member and an explicit null both leave previousTurn empty, which means the first
  // guess.
  if (const Json* t = JsonReader::member(*j, "previousTurn"); t && !t->is_null())
    q.previousTurn = static_cast<int>(r.numberAt(t, "previousTurn", previousTurnRule));
  q.seeds = threeSeeds(r, *j);
  q.pacing = r.number(*j, "", pacingRule, std::nan(""));
  // The reader has gathered any failure from the turn and the seeds by now, and the earlier one is
  // reported: turn 20 with two seeds complains of the turn.
  if (r.failed()) return R::failure(r.message());
  const auto reaction = keyOf(*j, "reaction");
  if (!reaction || !robotReactionIndex(*reaction)) return R::failure("reaction: expected a reaction key");
  q.reaction = *reaction;
  const Json* named = JsonReader::member(*j, "named");
  q.named = named && named->is_boolean() && named->get<bool>();
  return q;
}

Result<RobotReactionState> robotReactionStateFromJson(std::string_view text) {
  const auto j = parsed(text);
  if (!j || !j->is_object()) return Result<RobotReactionState>::failure("state: expected a JSON object");
  RobotReactionState state;
  const double total = static_cast<double>(robotReactions().size());
  // A deck member of any type takes the checked path; one that is not a list gives an empty deck.
  // Without the member, the previous key is kept without a table lookup.
  if (const Json* deck = JsonReader::member(*j, "deck"))
    state.deck = restoredRobotDeck(keysOf(deck), keyOf(*j, "previous"), total);
  else
    state.deck.previous = keyOf(*j, "previous");
  state.sightings = keysOf(JsonReader::member(*j, "sightings"));
  return state;
}

std::optional<RobotDeck> storedRobotDeck(std::string_view text) {
  const auto j = parsed(text);
  const Json* deck = j ? JsonReader::member(*j, "deck") : nullptr;
  if (!deck || !deck->is_array()) return std::nullopt;
  JsonReader r;
  // A missing or non-numeric total becomes NaN, which equals no table size, so the restored deck
  // comes out empty.
  const double total = r.number(*j, "", totalRule, std::nan(""));
  return restoredRobotDeck(keysOf(deck), keyOf(*j, "previous"), total);
}

std::vector<std::string> robotKeyList(std::string_view text) {
  const auto j = parsed(text);
  return j ? keysOf(&*j) : std::vector<std::string>{};
}

}  // namespace plinkwell
