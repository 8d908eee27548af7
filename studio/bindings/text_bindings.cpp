// Embind exports of text to sound: the three generators of the text panel, the lines and
// labels the panel shows again for a restored set, and the panel's texts from the core.
//
// The typed text crosses as its own string argument, never inside JSON: the page may hold
// text that JSON cannot carry (a lone surrogate from a broken emoji), and the core's UTF-8
// decoder turns anything it cannot read into U+FFFD instead. Every failure is a value:
// {"error": message} for a malformed request, and for an input the generator refuses also
// "errorKind", "robotOffer" and the unchanged take history.
#include <emscripten/bind.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/json/json_reader.h"
#include "engine/recipes/recipe_json.h"
#include "records_json.h"
#include "text/mood.h"
#include "text/sentence.h"
#include "text/take_history.h"
#include "text/text_messages.h"
#include "text/text_settings.h"
#include "text/text_vocab.h"
#include "text/word_patch.h"

namespace plinkwell {
namespace {

using nlohmann::ordered_json;

/// Largest request or stored list the panel hands over; far above any real one.
constexpr size_t requestTextLimit = 1 << 20;

/// Strings made from typed text are valid UTF-8 by construction; replacing on dump keeps a
/// fault there from aborting the module (nlohmann aborts on invalid UTF-8 without exceptions).
std::string dumped(const ordered_json& j) { return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace); }

std::optional<Lang> langFromKey(std::string_view key) {
  if (key == "en") return Lang::en;
  if (key == "ja") return Lang::ja;
  return std::nullopt;
}

struct TextRequest {
  Lang lang = Lang::ja;
  TakeHistory history;
  std::array<uint32_t, 3> seeds{};
  TextSettings settings;
  std::string typed;  ///< the words as typed, before the page normalised them; may be absent
};

/// A stored history is user data (it comes back from the recovery record): rows that are not
/// [text, whole number] are skipped, counts are held to int, and only the most recent 120 stay.
TakeHistory historyFromJson(const Json& j) {
  constexpr NumberRule countRule{.name = "count", .lo = 0, .hi = static_cast<double>(INT_MAX)};
  TakeHistory history;
  if (!j.is_array()) return history;
  for (const Json& row : j) {
    if (!row.is_array() || row.size() != 2 || !row[0].is_string()) continue;
    JsonReader r;
    const double n = std::floor(r.numberAt(&row[1], "history", countRule));
    if (r.failed()) continue;
    history.entries.emplace_back(row[0].get<std::string>(), static_cast<int>(n));
  }
  if (history.entries.size() > takeHistoryLimit)
    history.entries.erase(history.entries.begin(),
                          history.entries.end() - static_cast<std::ptrdiff_t>(takeHistoryLimit));
  return history;
}

ordered_json historyToJson(const TakeHistory& history) {
  ordered_json out = ordered_json::array();
  for (const auto& [key, count] : history.entries) out.push_back(ordered_json::array({key, count}));
  return out;
}

constexpr NumberRule seedRule{.name = "seeds",
                              .acceptLo = 0,
                              .acceptHi = 4294967295.0,
                              .whole = true,
                              .refusal = "expected 32-bit unsigned whole numbers"};
constexpr NumberRule pacingRule{.name = "pacing", .absent = Absent::keep, .refusal = "expected a number"};

Result<TextRequest> requestFromJson(const std::string& text) {
  using R = Result<TextRequest>;
  const auto parsed = parseJsonText(text, requestTextLimit, "request");
  if (!parsed || !parsed->is_object()) return R::failure("request: expected a JSON object");
  const Json& j = *parsed;
  JsonReader r;
  TextRequest q;
  const auto lang = langFromKey(r.text(j, "", "lang"));
  if (!lang) return R::failure("lang: expected \"en\" or \"ja\"");
  q.lang = *lang;
  if (const Json* h = JsonReader::member(j, "history")) q.history = historyFromJson(*h);
  const Json* seeds = JsonReader::member(j, "seeds");
  if (!seeds || !seeds->is_array() || seeds->size() != 3) return R::failure("seeds: expected three seeds");
  for (size_t i = 0; i < 3; ++i) q.seeds[i] = static_cast<uint32_t>(r.numberAt(&(*seeds)[i], "seeds", seedRule));
  q.settings.pacing = r.number(j, "", pacingRule, q.settings.pacing);
  if (const Json* t = JsonReader::member(j, "typed"); t && t->is_string()) q.typed = t->get<std::string>();
  if (const Json* t = JsonReader::member(j, "texture")) {
    const auto texture = t->is_string() ? textureFromKey(t->get<std::string>()) : std::nullopt;
    if (!texture) r.fail("texture", "expected auto, round, metal or noise");
    if (texture) q.settings.texture = *texture;
  }
  return r.result(std::move(q));
}

std::string_view errorKindKey(TextError error) {
  switch (error) {
    case TextError::wordUnrecognised:
      return "wordUnrecognised";
    case TextError::sentenceHelp:
      return "sentenceHelp";
    case TextError::sentenceLimit:
      return "sentenceLimit";
    case TextError::sentenceDurationLimit:
      return "sentenceDurationLimit";
    case TextError::moodUnrecognised:
      return "moodUnrecognised";
  }
  return "sentenceHelp";
}

std::optional<TextError> errorKindFromKey(std::string_view key) {
  for (TextError e : {TextError::wordUnrecognised, TextError::sentenceHelp, TextError::sentenceLimit,
                      TextError::sentenceDurationLimit, TextError::moodUnrecognised}) {
    if (errorKindKey(e) == key) return e;
  }
  return std::nullopt;
}

std::string refusal(TextError error, bool robotOffer, const TakeHistory& history, Lang lang) {
  ordered_json out;
  out["error"] = std::string(textErrorMessage(error)(lang));
  out["errorKind"] = std::string(errorKindKey(error));
  out["robotOffer"] = robotOffer;
  out["history"] = historyToJson(history);
  return dumped(out);
}

ordered_json candidatesJson(const std::array<TextCandidate, 3>& candidates) {
  ordered_json list = ordered_json::array();
  for (const TextCandidate& c : candidates) {
    ordered_json one;
    one["p"] = recipeToJson(c.p);
    one["description"] = c.description;
    list.push_back(std::move(one));
  }
  return list;
}

ordered_json stepJson(const SentenceStep& step) {
  ordered_json j;
  j["id"] = step.id;
  if (step.isPause()) {
    j["ms"] = step.ms;
    return j;
  }
  j["count"] = step.count;
  j["gain"] = step.gain;
  j["size"] = step.size;
  j["bend"] = step.bend;
  j["pitch"] = step.pitch;
  return j;
}

/// The sign of a stored quality; 0 when it is missing or not a number.
int quality(const Json& j, std::string_view key) {
  JsonReader r;
  const double v = r.number(j, "", {.name = key, .absent = Absent::fallback, .mistyped = Mistyped::asAbsent});
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}

/// A step of a restored `sentenceMeta`; none for a row that is neither a pause nor a known sound.
std::optional<SentenceStep> stepFromJson(const Json& j) {
  JsonReader r;
  const auto id = r.optionalText(j, "", "id");
  if (!id || r.failed()) return std::nullopt;
  SentenceStep step;
  step.id = *id;
  const auto whole = [&](std::string_view key, int lo, int hi, int fallback) {
    const NumberRule rule{.name = key,
                          .lo = static_cast<double>(lo),
                          .hi = static_cast<double>(hi),
                          .absent = Absent::fallback,
                          .fallback = static_cast<double>(fallback),
                          .mistyped = Mistyped::asAbsent};
    return static_cast<int>(std::round(r.number(j, "", rule)));
  };
  if (step.isPause()) {
    step.ms = whole("ms", 0, 1500, 0);
    return step;
  }
  if (!findSentenceProfile(step.id)) return std::nullopt;
  step.count = whole("count", 1, 12, 1);
  step.gain = quality(j, "gain");
  step.size = quality(j, "size");
  step.bend = quality(j, "bend");
  step.pitch = quality(j, "pitch");
  return step;
}

std::string wordSetJson(std::string text, std::string request) {
  auto r = requestFromJson(request);
  if (!r) return errorText(r.error());
  TextRequest& q = r.value();
  const WordSet set = variedWord(text, q.lang, q.history, q.seeds, q.settings, q.typed);
  if (set.error) return refusal(*set.error, false, q.history, q.lang);
  ordered_json out;
  out["candidates"] = candidatesJson(set.candidates);
  out["summary"] = set.summary;
  out["resultLine"] = set.summary;
  out["mode"] = std::string(textMessages::wordMode(q.lang));
  out["turn"] = set.turn;
  out["history"] = historyToJson(q.history);
  return dumped(out);
}

std::string sentenceSetJson(std::string text, std::string request) {
  auto r = requestFromJson(request);
  if (!r) return errorText(r.error());
  TextRequest& q = r.value();
  const SentenceSet set = generateSentence(text, q.lang, q.history, q.seeds, q.settings);
  if (set.error) return refusal(*set.error, set.robotOffer, q.history, q.lang);
  ordered_json plan = ordered_json::array();
  ordered_json lines = ordered_json::array();
  for (const SentenceStep& step : set.plan) {
    plan.push_back(stepJson(step));
    lines.push_back(describeSentenceStep(step, q.lang));
  }
  ordered_json out;
  out["plan"] = std::move(plan);
  out["planLines"] = std::move(lines);
  out["candidates"] = candidatesJson(set.candidates);
  out["takes"] = set.takes;
  out["summary"] = set.summary;
  out["resultLine"] = std::string(textMessages::sentenceDone(q.lang));
  out["mode"] = std::string(textMessages::sentenceMode(q.lang));
  out["turn"] = set.turn;
  out["history"] = historyToJson(q.history);
  return dumped(out);
}

std::string moodSetJson(std::string text, std::string request) {
  auto r = requestFromJson(request);
  if (!r) return errorText(r.error());
  TextRequest& q = r.value();
  const MoodSet set = generateMood(text, q.lang, q.history, q.seeds, q.settings);
  if (set.error) return refusal(*set.error, set.robotOffer, q.history, q.lang);
  ordered_json picks = ordered_json::array();
  for (const MoodPick& pick : set.picks) {
    ordered_json one;
    one["form"] = std::string(pick.recipe.form);
    one["style"] = pick.style;
    picks.push_back(std::move(one));
  }
  ordered_json out;
  out["tags"] = set.tags;
  out["tagLine"] = set.tagLine;
  out["picks"] = std::move(picks);
  out["candidates"] = candidatesJson(set.candidates);
  out["summary"] = set.summary;
  out["resultLine"] = std::string(textMessages::moodDone(q.lang));
  out["mode"] = std::string(textMessages::moodMode(q.lang));
  out["turn"] = set.turn;
  out["history"] = historyToJson(q.history);
  return dumped(out);
}

/// The plan display's lines for a stored plan; unreadable rows are left out.
std::string sentencePlanLinesJson(std::string planText, std::string langKey) {
  const auto lang = langFromKey(langKey);
  if (!lang) return errorText("lang: expected \"en\" or \"ja\"");
  const auto parsed = parseJsonText(planText, requestTextLimit, "plan");
  if (!parsed || !parsed->is_array()) return errorText("plan: expected a list of steps");
  ordered_json lines = ordered_json::array();
  ordered_json gaps = ordered_json::array();
  for (const Json& row : *parsed) {
    const auto step = stepFromJson(row);
    if (!step) continue;
    lines.push_back(describeSentenceStep(*step, *lang));
    gaps.push_back(step->isPause());
  }
  ordered_json out;
  out["lines"] = std::move(lines);
  out["pauses"] = std::move(gaps);
  return dumped(out);
}

/// The labels of stored mood tags in the edition's language; unknown ids are left out.
std::string moodLabelsJson(std::string tagsText, std::string langKey) {
  const auto lang = langFromKey(langKey);
  if (!lang) return errorText("lang: expected \"en\" or \"ja\"");
  const auto parsed = parseJsonText(tagsText, requestTextLimit, "tags");
  if (!parsed || !parsed->is_array()) return errorText("tags: expected a list of mood ids");
  ordered_json labels = ordered_json::array();
  std::string tagLine, summary;
  for (const Json& tag : *parsed) {
    const Mood* mood = tag.is_string() ? findMood(tag.get<std::string>()) : nullptr;
    if (!mood) continue;
    const std::string label(mood->label(*lang));
    if (!tagLine.empty()) {
      tagLine += " ＋ ";
      summary += " / ";
    }
    tagLine += label;
    summary += label;
    labels.push_back(label);
  }
  ordered_json out;
  out["labels"] = std::move(labels);
  out["tagLine"] = tagLine;
  out["summary"] = summary;
  return dumped(out);
}

/// The message of an error kind ("wordUnrecognised", ...), or "" for an unknown kind.
std::string textErrorMessageText(std::string kind, std::string langKey) {
  const auto error = errorKindFromKey(kind);
  const auto lang = langFromKey(langKey);
  if (!error || !lang) return {};
  return std::string(textErrorMessage(*error)(*lang));
}

/// The tips box's vocabulary line of a mode ("word", "sentence", "mood"), or "" for another.
std::string textVocabItemsText(std::string mode, std::string langKey) {
  const auto lang = langFromKey(langKey);
  if (!lang) return {};
  if (mode == "word") return textVocabItems(TextMode::word, *lang);
  if (mode == "sentence") return textVocabItems(TextMode::sentence, *lang);
  if (mode == "mood") return textVocabItems(TextMode::mood, *lang);
  return {};
}

/// The panel's own texts that live in the core, in one edition's language.
std::string textMessagesJson(std::string langKey) {
  const auto lang = langFromKey(langKey);
  if (!lang) return errorText("lang: expected \"en\" or \"ja\"");
  const Lang l = *lang;
  ordered_json out;
  out["wordDefault"] = std::string(textMessages::wordDefault(l));
  out["wordMode"] = std::string(textMessages::wordMode(l));
  out["sentenceMode"] = std::string(textMessages::sentenceMode(l));
  out["moodMode"] = std::string(textMessages::moodMode(l));
  out["sentenceDone"] = std::string(textMessages::sentenceDone(l));
  out["moodDone"] = std::string(textMessages::moodDone(l));
  return dumped(out);
}

}  // namespace
}  // namespace plinkwell

EMSCRIPTEN_BINDINGS(text) {
  using namespace plinkwell;
  emscripten::function("wordSetJson", &wordSetJson);
  emscripten::function("sentenceSetJson", &sentenceSetJson);
  emscripten::function("moodSetJson", &moodSetJson);
  emscripten::function("sentencePlanLinesJson", &sentencePlanLinesJson);
  emscripten::function("moodLabelsJson", &moodLabelsJson);
  emscripten::function("textErrorMessage", &textErrorMessageText);
  emscripten::function("textVocabItems", &textVocabItemsText);
  emscripten::function("textMessagesJson", &textMessagesJson);
}
