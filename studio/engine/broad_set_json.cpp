/*
 * Turns a JSON request into a BroadRequest and a finished BroadSet back into JSON. Text input is
 * parsed first and then takes the same path as ready JSON. One JsonReader goes through the fields
 * in order and carries any failure to the end, where it decides between the request and an error.
 * The answer writes the decks and the last Auto purpose under the keys the request reads, so a
 * caller can send them back with the next request.
 */
#include "engine/broad_set_json.h"

#include "engine/json/seeds_json.h"
#include "engine/recipes/recipe_json.h"

namespace plinkwell {
namespace {

// The refusal mentions "auto" although this rule handles numbers only: broadRequestFromJson lets
// that word through before applying the rule.
constexpr NumberRule patternRule{.name = "pattern",
                                 .acceptLo = 0,
                                 .acceptHi = 11,
                                 .whole = true,
                                 .mistyped = Mistyped::asRefused,
                                 .refusal = "expected 0 to 11 or \"auto\""};
constexpr NumberRule pitchRule{.name = "pitch", .refusal = "expected a number"};
constexpr NumberRule lengthRule{.name = "length", .refusal = "expected a number"};
// The upper bound is the largest 32-bit int, so an accepted batch fits the cast to int.
constexpr NumberRule batchRule{
    .name = "batch", .acceptLo = 0, .acceptHi = 2147483647.0, .whole = true, .refusal = "expected a whole number"};
constexpr NumberRule deckRule{
    .name = "deck", .acceptLo = 0, .acceptHi = 11, .whole = true, .refusal = "expected pattern numbers 0 to 11"};

/// "deck": {purpose: [pattern numbers]}; null or absent is an empty deck.
PatternDeck deckFromJson(JsonReader& r, const Json& j) {
  PatternDeck decks;
  const Json* deck = JsonReader::member(j, "deck");
  if (!deck || deck->is_null()) return decks;
  if (!deck->is_object()) r.fail("deck", "expected an object");
  // fail() records the error without leaving the function, so the loop condition tests the type
  // again and stops after a bad entry.
  for (auto it = deck->begin(); deck->is_object() && it != deck->end() && !r.failed(); ++it) {
    const std::string path = fieldPath("deck", quotedText(it.key(), 32));
    if (!it->is_array() || it->size() > 12) {
      r.fail(path, "expected up to 12 pattern numbers");
      break;
    }
    std::vector<int> numbers;
    for (const Json& n : *it) numbers.push_back(static_cast<int>(r.numberAt(&n, path, deckRule)));
    decks[it.key()] = std::move(numbers);
  }
  return decks;
}

}  // namespace

Result<BroadRequest> broadRequestFromJson(const Json& j) {
  using R = Result<BroadRequest>;
  if (!j.is_object()) return R::failure("request: expected an object");
  JsonReader r;
  BroadRequest q;
  q.kind = r.text(j, "", "kind");
  q.voice = r.text(j, "", "voice");
  // An absent pattern or "auto" leaves q.pattern empty, which means Auto; 7 is stored as pattern
  // 7.
  if (const Json* pattern = JsonReader::member(j, "pattern");
      pattern && !(pattern->is_string() && pattern->get<std::string>() == "auto"))
    q.pattern = static_cast<int>(r.numberAt(pattern, "pattern", patternRule));
  q.pitch = r.number(j, "", pitchRule);
  q.length = r.number(j, "", lengthRule);
  if (const Json* seeds = r.list(j, "", "seeds", 3, 3, true, "seeds"))
    for (size_t i = 0; i < 3; ++i) q.seeds[i] = static_cast<uint32_t>(r.numberAt(&(*seeds)[i], "seeds", seedRule));
  // Without a batch the count stays at its default, 0.
  if (const Json* batch = JsonReader::member(j, "batch"))
    q.batch = static_cast<int>(r.numberAt(batch, "batch", batchRule));
  q.lastAutoPurpose = r.optionalText(j, "", "lastAutoPurpose");
  q.deck = deckFromJson(r, j);
  // After a failure q may be only partly filled, so it leaves only through the reader's result.
  return r.result(std::move(q));
}

Result<BroadRequest> broadRequestFromText(std::string_view text) {
  const auto j = parseJsonText(text, broadRequestTextLimit, "request");
  if (!j) return Result<BroadRequest>::failure(j.error());
  return broadRequestFromJson(*j);
}

nlohmann::ordered_json broadSetToJson(const BroadSet& set) {
  nlohmann::ordered_json j;
  j["kind"] = set.kind;
  j["recipes"] = nlohmann::ordered_json::array();
  for (const Patch& p : set.recipes) j["recipes"].push_back(recipeToJson(p));
  j["patterns"] = set.patterns;
  j["deck"] = nlohmann::ordered_json::object();
  for (const auto& [kind, list] : set.deck) j["deck"][kind] = list;
  // With no last Auto purpose the key is still written, as null.
  j["lastAutoPurpose"] = set.lastAutoPurpose ? nlohmann::ordered_json(*set.lastAutoPurpose) : nlohmann::ordered_json();
  return j;
}

}  // namespace plinkwell
