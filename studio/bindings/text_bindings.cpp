// Embind exports of text to sound: the three generators of the text panel, the lines and
// labels the panel shows again for a restored set, and the panel's texts from the core.
//
// The typed text crosses as its own string argument, never inside JSON: the page may hold
// text that JSON cannot carry (a lone surrogate from a broken emoji), and the core's UTF-8
// decoder turns anything it cannot read into U+FFFD instead. Every failure is a value:
// {"error": message} for a malformed request, and for an input the generator refuses also
// "errorKind", "robotOffer" and the unchanged take history.
#include <emscripten/bind.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/lang_key.h"
#include "engine/recipes/recipe_json.h"
#include "error_text.h"
#include "text/mood.h"
#include "text/sentence.h"
#include "text/text_messages.h"
#include "text/text_request.h"
#include "text/text_vocab.h"
#include "text/word_patch.h"

namespace plinkwell {
namespace {

using nlohmann::ordered_json;

/// Strings made from typed text are valid UTF-8 by construction; replacing on dump keeps a
/// fault there from aborting the module (nlohmann aborts on invalid UTF-8 without exceptions).
std::string dumped(const ordered_json& j) { return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace); }

std::string refusal(TextError error, bool robotOffer, const TakeHistory& history, Lang lang) {
  ordered_json out;
  out["error"] = std::string(textErrorMessage(error)(lang));
  out["errorKind"] = std::string(textErrorKey(error));
  out["robotOffer"] = robotOffer;
  out["history"] = takeHistoryToJson(history);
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

std::string wordSetJson(std::string text, std::string request) {
  auto r = textRequestFromJson(request);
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
  out["history"] = takeHistoryToJson(q.history);
  return dumped(out);
}

std::string sentenceSetJson(std::string text, std::string request) {
  auto r = textRequestFromJson(request);
  if (!r) return errorText(r.error());
  TextRequest& q = r.value();
  const SentenceSet set = generateSentence(text, q.lang, q.history, q.seeds, q.settings);
  if (set.error) return refusal(*set.error, set.robotOffer, q.history, q.lang);
  ordered_json plan = ordered_json::array();
  ordered_json lines = ordered_json::array();
  for (const SentenceStep& step : set.plan) {
    plan.push_back(sentenceStepToJson(step));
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
  out["history"] = takeHistoryToJson(q.history);
  return dumped(out);
}

std::string moodSetJson(std::string text, std::string request) {
  auto r = textRequestFromJson(request);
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
  out["history"] = takeHistoryToJson(q.history);
  return dumped(out);
}

/// The plan display's lines for a stored plan; unreadable rows are left out.
std::string sentencePlanLinesJson(std::string planText, std::string langKey) {
  const auto lang = langFromKey(langKey);
  if (!lang) return errorText(std::string(langRefusal));
  const auto plan = storedSentencePlan(planText);
  if (!plan) return errorText(plan.error());
  ordered_json lines = ordered_json::array();
  ordered_json gaps = ordered_json::array();
  for (const SentenceStep& step : *plan) {
    lines.push_back(describeSentenceStep(step, *lang));
    gaps.push_back(step.isPause());
  }
  ordered_json out;
  out["lines"] = std::move(lines);
  out["pauses"] = std::move(gaps);
  return dumped(out);
}

/// The labels of stored mood tags in the edition's language; unknown ids are left out.
std::string moodLabelsJson(std::string tagsText, std::string langKey) {
  const auto lang = langFromKey(langKey);
  if (!lang) return errorText(std::string(langRefusal));
  const auto tags = storedMoodTags(tagsText);
  if (!tags) return errorText(tags.error());
  const MoodLabels labels = moodLabels(*tags, *lang);
  ordered_json out;
  out["labels"] = labels.labels;
  out["tagLine"] = labels.tagLine;
  out["summary"] = labels.summary;
  return dumped(out);
}

/// The message of an error kind ("wordUnrecognised", ...), or "" for an unknown kind.
std::string textErrorMessageText(std::string kind, std::string langKey) {
  const auto error = textErrorFromKey(kind);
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
  if (!lang) return errorText(std::string(langRefusal));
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
