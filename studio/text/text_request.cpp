/*
 * Turns the text panel's JSON into typed records and back, and maps text errors to keys and back.
 * A request is read strictly: a bad top level or language returns at once, while later field
 * errors gather in one JsonReader and surface when its result is taken. Stored lists are read
 * leniently, row by row, so an unreadable row drops out and its neighbours survive. The writers
 * emit the same shapes the row readers accept.
 */
#include "text/text_request.h"

#include <climits>
#include <cmath>

#include "engine/json/seeds_json.h"
#include "engine/lang_key.h"

namespace plinkwell {
namespace {

// No range is set here; sanePacing() is what bounds the factor for the generators.
constexpr NumberRule pacingRule{.name = "pacing", .absent = Absent::keep, .refusal = "expected a number"};

// textErrorFromKey() searches this list, so a new TextError needs an entry here as well as a case
// in textErrorKey(), or its key will not read back.
constexpr TextError textErrors[] = {TextError::wordUnrecognised, TextError::sentenceHelp, TextError::sentenceLimit,
                                    TextError::sentenceDurationLimit, TextError::moodUnrecognised};

/// The sign of a stored quality; 0 when it is missing or not a number.
int quality(const Json& j, std::string_view key) {
  // A reader of its own keeps trouble with one quality out of the caller's reader. A stored 0.4
  // gives 1 and -3 gives -1.
  JsonReader r;
  const double v = r.number(j, "", {.name = key, .absent = Absent::fallback, .mistyped = Mistyped::asAbsent});
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}

}  // namespace

Result<TextRequest> textRequestFromJson(std::string_view text) {
  using R = Result<TextRequest>;
  const auto parsed = parseJsonText(text, textRequestLimit, "request");
  if (!parsed || !parsed->is_object()) return R::failure("request: expected a JSON object");
  const Json& j = *parsed;
  JsonReader r;
  TextRequest q;
  const auto lang = langFromKey(r.text(j, "", "lang"));
  if (!lang) return R::failure(std::string(langRefusal));
  q.lang = *lang;
  if (const Json* h = JsonReader::member(j, "history")) q.history = takeHistoryFromJson(*h);
  q.seeds = threeSeeds(r, j);
  q.settings.pacing = r.number(j, "", pacingRule, q.settings.pacing);
  // A value that is not a string is ignored, leaving `typed` empty, which wordCandidates() takes
  // to mean the raw text.
  if (const Json* t = JsonReader::member(j, "typed"); t && t->is_string()) q.typed = t->get<std::string>();
  if (const Json* t = JsonReader::member(j, "texture")) {
    const auto texture = t->is_string() ? textureFromKey(t->get<std::string>()) : std::nullopt;
    // A texture that is present but not a string is refused just like an unknown key; a missing
    // one keeps the default.
    if (!texture) r.fail("texture", "expected auto, round, metal or noise");
    if (texture) q.settings.texture = *texture;
  }
  return r.result(std::move(q));
}

TakeHistory takeHistoryFromJson(const Json& j) {
  constexpr NumberRule countRule{.name = "count", .lo = 0, .hi = static_cast<double>(INT_MAX)};
  TakeHistory history;
  if (!j.is_array()) return history;
  for (const Json& row : j) {
    if (!row.is_array() || row.size() != 2 || !row[0].is_string()) continue;
    // A fresh reader for each row, since a failure kept from one row would make the following rows
    // be skipped too.
    JsonReader r;
    // The range is applied before rounding down, so the cast to int fits: 2.9 becomes 2.
    const double n = std::floor(r.numberAt(&row[1], "history", countRule));
    if (r.failed()) continue;
    history.entries.emplace_back(row[0].get<std::string>(), static_cast<int>(n));
  }
  // Rows run from oldest to newest, so the surplus goes from the front: of 125 rows the first 5
  // are dropped.
  if (history.entries.size() > takeHistoryLimit)
    history.entries.erase(history.entries.begin(),
                          history.entries.end() - static_cast<std::ptrdiff_t>(takeHistoryLimit));
  return history;
}

nlohmann::ordered_json takeHistoryToJson(const TakeHistory& history) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const auto& [key, count] : history.entries) out.push_back(nlohmann::ordered_json::array({key, count}));
  return out;
}

std::optional<SentenceStep> sentenceStepFromJson(const Json& j) {
  JsonReader r;
  const auto id = r.optionalText(j, "", "id");
  if (!id || r.failed()) return std::nullopt;
  SentenceStep step;
  step.id = *id;
  // Both bounds are whole numbers, so rounding a value within them cannot leave the range: a count
  // of 2.5 becomes 3.
  const auto whole = [&](std::string_view key, int lo, int hi, int fallback) {
    const NumberRule rule{.name = key,
                          .lo = static_cast<double>(lo),
                          .hi = static_cast<double>(hi),
                          .absent = Absent::fallback,
                          .fallback = static_cast<double>(fallback),
                          .mistyped = Mistyped::asAbsent};
    return static_cast<int>(std::round(r.number(j, "", rule)));
  };
  // Pauses return before the profile lookup, so they need no sound profile and their sound fields
  // keep the defaults.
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

nlohmann::ordered_json sentenceStepToJson(const SentenceStep& step) {
  nlohmann::ordered_json j;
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

Result<std::vector<SentenceStep>> storedSentencePlan(std::string_view text) {
  using R = Result<std::vector<SentenceStep>>;
  const auto parsed = parseJsonText(text, textRequestLimit, "plan");
  if (!parsed || !parsed->is_array()) return R::failure("plan: expected a list of steps");
  std::vector<SentenceStep> steps;
  // A list with no readable step still succeeds, with an empty plan; callers must allow for that.
  for (const Json& row : *parsed)
    if (auto step = sentenceStepFromJson(row)) steps.push_back(std::move(*step));
  return steps;
}

Result<std::vector<std::string>> storedMoodTags(std::string_view text) {
  using R = Result<std::vector<std::string>>;
  const auto parsed = parseJsonText(text, textRequestLimit, "tags");
  if (!parsed || !parsed->is_array()) return R::failure("tags: expected a list of mood ids");
  std::vector<std::string> ids;
  // Repeated ids are kept, and unknown ones are dropped without an error.
  for (const Json& tag : *parsed)
    if (tag.is_string() && findMood(tag.get<std::string>())) ids.push_back(tag.get<std::string>());
  return ids;
}

std::string_view textErrorKey(TextError error) {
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
  // Reached just for a value outside the enum, as each named error returns above.
  return "sentenceHelp";
}

std::optional<TextError> textErrorFromKey(std::string_view key) {
  for (TextError e : textErrors)
    if (textErrorKey(e) == key) return e;
  return std::nullopt;
}

}  // namespace plinkwell
