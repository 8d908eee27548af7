// Embind exports of the mascot: its guess, the reaction deck, sightings, the name check and
// the timings of its scenes. The page keeps every piece of state (deck, sightings, the
// offer's turn) and hands it in as JSON; the core only computes. Typed text crosses as its
// own string argument; failures come back as {"error": message}.
#include <emscripten/bind.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/numbers.h"
#include "engine/recipes/recipe_json.h"
#include "mascot/robot_catalog.h"
#include "mascot/robot_deck.h"
#include "mascot/robot_guess.h"
#include "mascot/robot_messages.h"
#include "mascot/robot_name.h"
#include "mascot/robot_reactions.h"
#include "mascot/robot_schedule.h"
#include "records_json.h"
#include "text/text_chars.h"

namespace plinkwell {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

std::string dumped(const ordered_json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

std::optional<Lang> langFromKey(const json& j) {
  if (!j.is_string()) return std::nullopt;
  const std::string key = j.get<std::string>();
  if (key == "en") return Lang::en;
  if (key == "ja") return Lang::ja;
  return std::nullopt;
}

/// The string members of a JSON array; anything else in it is skipped. Not an array: empty.
std::vector<std::string> keyList(const json& j) {
  std::vector<std::string> out;
  if (!j.is_array()) return out;
  for (const json& k : j)
    if (k.is_string()) out.push_back(k.get<std::string>());
  return out;
}

std::vector<std::string> keyListFromText(const std::string& text) {
  const json j = json::parse(text, nullptr, false);
  return j.is_discarded() ? std::vector<std::string>{} : keyList(j);
}

std::optional<std::string> optionalKey(const json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

ordered_json listJson(const std::vector<std::string>& keys) {
  ordered_json out = ordered_json::array();
  for (const std::string& k : keys) out.push_back(k);
  return out;
}

std::string messageText(std::string_view key, Lang lang) {
  const Label* label = robotMessage(key);
  return label ? std::string((*label)(lang)) : std::string();
}

/// request: {"lang", "previousTurn": null or 0..19, "seeds": [3 words], "pacing", "reaction",
/// "named"}. Answer: {"turn", "mode", "message", "logText", "candidates": [{"p", "id",
/// "description", "robotMeta": {"slot", "variant", "reaction", "named"?}}]}.
std::string robotGuessJson(std::string text, std::string request) {
  const json j = json::parse(request, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return errorText("request: expected a JSON object");
  auto langIt = j.find("lang");
  const auto lang = langIt == j.end() ? std::nullopt : langFromKey(*langIt);
  if (!lang) return errorText("lang: expected \"en\" or \"ja\"");
  std::optional<int> previous;
  if (auto t = j.find("previousTurn"); t != j.end() && !t->is_null()) {
    const double v = t->is_number() ? t->get<double>() : -1;
    if (!std::isfinite(v) || v < 0 || v >= robotBankSize || v != std::floor(v))
      return errorText("previousTurn: expected null or a whole number 0 to 19");
    previous = static_cast<int>(v);
  }
  auto seedsIt = j.find("seeds");
  if (seedsIt == j.end() || !seedsIt->is_array() || seedsIt->size() != 3)
    return errorText("seeds: expected three seeds");
  std::array<uint32_t, 3> seeds{};
  for (size_t i = 0; i < 3; ++i) {
    const json& s = (*seedsIt)[i];
    const double v = s.is_number() ? s.get<double>() : -1;
    if (!std::isfinite(v) || v < 0 || v > 4294967295.0 || v != std::floor(v))
      return errorText("seeds: expected 32-bit unsigned whole numbers");
    seeds[i] = static_cast<uint32_t>(v);
  }
  // Pacing that is not a number counts as 1, as the guess itself says.
  double pacing = std::nan("");
  if (auto p = j.find("pacing"); p != j.end() && p->is_number()) pacing = p->get<double>();
  const std::optional<std::string> reaction = optionalKey(j, "reaction");
  if (!reaction || !robotReactionIndex(*reaction)) return errorText("reaction: expected a reaction key");
  auto namedIt = j.find("named");
  const bool named = namedIt != j.end() && namedIt->is_boolean() && namedIt->get<bool>();

  const std::u32string typed = typedText(text);
  const int turn = nextRobotTurn(previous);
  const auto picks = robotGuess(typed, turn, seeds, pacing);
  ordered_json out;
  out["turn"] = turn;
  out["mode"] = messageText("mode", *lang);
  out["message"] = messageText("guessMessage", *lang);
  out["logText"] = messageText("guessLog", *lang);
  out["candidates"] = ordered_json::array();
  for (const RobotPick& pick : picks) {
    const RobotEntry& entry = robotCatalog()[static_cast<size_t>(pick.slot)][static_cast<size_t>(pick.variant)];
    ordered_json one;
    one["p"] = recipeToJson(pick.p);
    one["id"] = entryId(pick.p.seed);
    one["description"] = std::string(entry.name(*lang));
    ordered_json meta;
    meta["slot"] = pick.slot;
    meta["variant"] = pick.variant;
    meta["reaction"] = *reaction;
    if (named) meta["named"] = true;
    one["robotMeta"] = std::move(meta);
    out["candidates"].push_back(std::move(one));
  }
  return dumped(out);
}

/// The entry's name for relabelling after a change of language; "" for a slot or variant
/// outside the catalogue.
std::string robotEntryName(int slot, int variant, std::string langKey) {
  const auto lang = langFromKey(json(langKey));
  if (!lang || slot < 0 || slot >= robotBankCount || variant < 0 || variant >= robotBankSize) return {};
  return std::string(robotCatalog()[static_cast<size_t>(slot)][static_cast<size_t>(variant)].name(*lang));
}

/// state: {"deck": [keys], "previous": key or null, "sightings": [keys]}. Answer: {"reaction",
/// "deck", "previous"}. `seed` is used only when the deck has to be refilled.
std::string robotNextReactionJson(std::string state, double seed) {
  const json j = json::parse(state, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return errorText("state: expected a JSON object");
  RobotDeck deck;
  if (auto d = j.find("deck"); d != j.end())
    deck = restoredRobotDeck(keyList(*d), optionalKey(j, "previous"), 48);
  else
    deck.previous = optionalKey(j, "previous");
  std::vector<std::string> sightings;
  if (auto s = j.find("sightings"); s != j.end()) sightings = keyList(*s);
  const std::string reaction = nextRobotReaction(deck, sightings, bits32(seed));
  ordered_json out;
  out["reaction"] = reaction;
  out["deck"] = listJson(deck.deck);
  out["previous"] = reaction;
  return dumped(out);
}

/// record: the work state's {"deck", "previous", "total", "paused"}. Answer {"deck",
/// "previous"} (previous null when unknown), or {"ignored": true} without a deck list.
std::string robotRestoreDeckJson(std::string record) {
  const json j = json::parse(record, nullptr, false);
  auto d = j.is_object() ? j.find("deck") : j.end();
  if (!j.is_object() || d == j.end() || !d->is_array()) return dumped(ordered_json{{"ignored", true}});
  auto t = j.find("total");
  const double total = t != j.end() && t->is_number() ? t->get<double>() : std::nan("");
  const RobotDeck deck = restoredRobotDeck(keyList(*d), optionalKey(j, "previous"), total);
  ordered_json out;
  out["deck"] = listJson(deck.deck);
  out["previous"] = deck.previous ? ordered_json(*deck.previous) : ordered_json(nullptr);
  return dumped(out);
}

/// Both texts are JSON arrays of keys (a stored value, the work state's list); text that is
/// not such an array counts as empty. Answer: the merged list, known keys only.
std::string robotMergeSightingsJson(std::string current, std::string more) {
  return dumped(listJson(mergedRobotSightings(keyListFromText(current), keyListFromText(more))));
}

/// The 48 reactions in table order: [{"key", "face", "en", "ja", "motionMs"}].
std::string robotReactionsJson() {
  ordered_json out = ordered_json::array();
  for (const RobotReaction& r : robotReactions()) {
    ordered_json one;
    one["key"] = std::string(r.key);
    one["face"] = std::string(r.face);
    one["en"] = std::string(r.line.en);
    one["ja"] = std::string(r.line.ja);
    one["motionMs"] = r.motionMs;
    out.push_back(std::move(one));
  }
  return dumped(out);
}

/// Every text of the mascot in one edition: {key: text}, with "quips": {place: [first, second]}.
std::string robotMessagesJson(std::string langKey) {
  const auto lang = langFromKey(json(langKey));
  if (!lang) return errorText("lang: expected \"en\" or \"ja\"");
  ordered_json out;
  for (const RobotMessage& m : robotMessages()) out[std::string(m.key)] = std::string(m.text(*lang));
  ordered_json quips;
  for (const char* place : {"walk", "nap", "ship", "review", "word"})
    quips[place] = {std::string(robotQuip(place, 0)(*lang)), std::string(robotQuip(place, 1)(*lang))};
  out["quips"] = std::move(quips);
  return dumped(out);
}

bool isRobotNameText(std::string text) { return isRobotName(typedText(text)); }
bool robotTextFitsText(std::string text) { return robotTextFits(typedText(text)); }

int robotPatrolPass(double railWidthPx) { return robotPatrolPassMs(railWidthPx); }

/// {"leadMs", "startMs", "taps", "totalMs", "clearMs", "outgoingClearMs": [], "layerDelayMs": []}
std::string robotLayerDealJson(int n, int outgoing, bool robotOnScreen) {
  const RobotDeal deal = robotLayerDeal(n, outgoing, robotOnScreen);
  ordered_json out;
  out["leadMs"] = deal.leadMs;
  out["startMs"] = deal.startMs;
  out["taps"] = deal.taps;
  out["totalMs"] = deal.totalMs;
  out["clearMs"] = deal.clearMs;
  out["outgoingClearMs"] = deal.outgoingClearMs;
  out["layerDelayMs"] = deal.layerDelayMs;
  return dumped(out);
}

}  // namespace
}  // namespace plinkwell

EMSCRIPTEN_BINDINGS(mascot) {
  using namespace plinkwell;
  emscripten::function("robotGuessJson", &robotGuessJson);
  emscripten::function("robotEntryName", &robotEntryName);
  emscripten::function("robotNextReactionJson", &robotNextReactionJson);
  emscripten::function("robotRestoreDeckJson", &robotRestoreDeckJson);
  emscripten::function("robotMergeSightingsJson", &robotMergeSightingsJson);
  emscripten::function("robotReactionsJson", &robotReactionsJson);
  emscripten::function("robotMessagesJson", &robotMessagesJson);
  emscripten::function("isRobotName", &isRobotNameText);
  emscripten::function("robotTextFits", &robotTextFitsText);
  emscripten::function("robotPatrolPassMs", &robotPatrolPass);
  emscripten::function("robotLayerDealJson", &robotLayerDealJson);
}
