// Embind exports of the mascot: its guess, the reaction deck, sightings, the name check and
// the timings of its scenes. The page keeps every piece of state (deck, sightings, the
// offer's turn) and hands it in as JSON; the core only computes. Typed text crosses as its
// own string argument; failures come back as {"error": message}.
#include <emscripten/bind.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/lang_key.h"
#include "engine/numbers.h"
#include "engine/recipes/recipe_json.h"
#include "error_text.h"
#include "mascot/robot_catalog.h"
#include "mascot/robot_deck.h"
#include "mascot/robot_guess.h"
#include "mascot/robot_messages.h"
#include "mascot/robot_name.h"
#include "mascot/robot_reactions.h"
#include "mascot/robot_requests.h"
#include "mascot/robot_schedule.h"
#include "text/text_chars.h"

namespace plinkwell {
namespace {

using nlohmann::ordered_json;

std::string dumped(const ordered_json& j) { return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace); }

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
  const auto read = robotGuessRequestFromJson(request);
  if (!read) return errorText(read.error());
  const RobotGuessRequest& q = *read;
  const std::u32string typed = typedText(text);
  const int turn = nextRobotTurn(q.previousTurn);
  const auto picks = robotGuess(typed, turn, q.seeds, q.pacing);
  ordered_json out;
  out["turn"] = turn;
  out["mode"] = messageText("mode", q.lang);
  out["message"] = messageText("guessMessage", q.lang);
  out["logText"] = messageText("guessLog", q.lang);
  out["candidates"] = ordered_json::array();
  for (const RobotPick& pick : picks) {
    const RobotEntry& entry = robotCatalog()[static_cast<size_t>(pick.slot)][static_cast<size_t>(pick.variant)];
    ordered_json one;
    one["p"] = recipeToJson(pick.p);
    one["id"] = entryId(pick.p.seed);
    one["description"] = std::string(entry.name(q.lang));
    ordered_json meta;
    meta["slot"] = pick.slot;
    meta["variant"] = pick.variant;
    meta["reaction"] = q.reaction;
    if (q.named) meta["named"] = true;
    one["robotMeta"] = std::move(meta);
    out["candidates"].push_back(std::move(one));
  }
  return dumped(out);
}

/// The entry's name for relabelling after a change of language; "" for a slot or variant
/// outside the catalogue.
std::string robotEntryName(int slot, int variant, std::string langKey) {
  const auto lang = langFromKey(langKey);
  if (!lang || slot < 0 || slot >= robotBankCount || variant < 0 || variant >= robotBankSize) return {};
  return std::string(robotCatalog()[static_cast<size_t>(slot)][static_cast<size_t>(variant)].name(*lang));
}

/// state: {"deck": [keys], "previous": key or null, "sightings": [keys]}. Answer: {"reaction",
/// "deck", "previous"}. `seed` is used only when the deck has to be refilled.
std::string robotNextReactionJson(std::string state, double seed) {
  auto read = robotReactionStateFromJson(state);
  if (!read) return errorText(read.error());
  RobotReactionState& s = read.value();
  const std::string reaction = nextRobotReaction(s.deck, s.sightings, bits32(seed));
  ordered_json out;
  out["reaction"] = reaction;
  out["deck"] = listJson(s.deck.deck);
  out["previous"] = reaction;
  return dumped(out);
}

/// record: the work state's {"deck", "previous", "total", "paused"}. Answer {"deck",
/// "previous"} (previous null when unknown), or {"ignored": true} without a deck list.
std::string robotRestoreDeckJson(std::string record) {
  const auto deck = storedRobotDeck(record);
  if (!deck) return dumped(ordered_json{{"ignored", true}});
  ordered_json out;
  out["deck"] = listJson(deck->deck);
  out["previous"] = deck->previous ? ordered_json(*deck->previous) : ordered_json(nullptr);
  return dumped(out);
}

/// Both texts are JSON arrays of keys (a stored value, the work state's list); text that is
/// not such an array counts as empty. Answer: the merged list, known keys only.
std::string robotMergeSightingsJson(std::string current, std::string more) {
  return dumped(listJson(mergedRobotSightings(robotKeyList(current), robotKeyList(more))));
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
  const auto lang = langFromKey(langKey);
  if (!lang) return errorText(std::string(langRefusal));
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
