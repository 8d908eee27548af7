/*
 * Writes a Patch as ordered JSON and reads one back, checking values against the field tables as
 * it goes. Reading text goes through parseRecipe, which parses it and hands the tree to
 * recipeFromJson; a caller that already holds parsed JSON can start there. One JsonReader is
 * passed through the reading steps and carries the failure state, so later checks ask failed()
 * before judging a value. Warnings are optional and travel beside the result.
 */
#include "engine/recipes/recipe_json.h"

#include <cmath>

#include "engine/json/duplicate_members.h"
#include "engine/kinds.h"
#include "engine/numbers.h"
#include "engine/recipes/recipe_fields.h"
#include "engine/voices.h"

namespace plinkwell {
namespace {

using namespace recipeFields;

template <class Record, size_t N>
nlohmann::ordered_json numbersToJson(const Record& record, const NumberField<Record> (&fields)[N]) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& f : fields) out[std::string(f.rule.name)] = jsonNumber(record.*f.member);
  return out;
}

// Passes each member's current value along with its rule, which is what a rule with Absent::keep
// falls back on, so the record must be initialised before the call.
template <class Record, size_t N>
void readNumbers(JsonReader& r, const Json& obj, std::string_view path, Record& record,
                 const NumberField<Record> (&fields)[N]) {
  for (const auto& f : fields) record.*f.member = r.number(obj, path, f.rule, record.*f.member);
}

std::string voiceError(const std::string& key) { return "unknown voice " + quotedText(key); }

template <class Record, size_t N>
std::vector<std::string_view> namesOf(const NumberField<Record> (&fields)[N]) {
  std::vector<std::string_view> names;
  for (const auto& f : fields) names.push_back(f.rule.name);
  return names;
}

// `format` is listed although no Patch field holds it: readFormat consumes it, so it must not be
// reported as unknown.
constexpr std::string_view recipeMembers[] = {"kind",   "voice", "pitch",  "fx",         "n",
                                              "events", "seed",  "flavor", "editGainDb", "format"};

/// The members no field of the recipe reads, at every level.
void noteUnknown(const Json& j, ReadWarnings& warnings) {
  noteUnknownMembers(j, "", recipeMembers, warnings);
  if (const Json* fx = JsonReader::member(j, "fx")) noteUnknownMembers(*fx, "fx", namesOf(fxFields), warnings);
  if (const Json* events = JsonReader::member(j, "events"); events && events->is_array()) {
    // An event's voice is text and so not in the number table; without adding it here, valid
    // voices would be reported as unknown.
    std::vector<std::string_view> known = namesOf(eventFields);
    known.push_back("voice");
    for (size_t i = 0; i < events->size(); ++i)
      noteUnknownMembers((*events)[i], fieldPath("events", i), known, warnings);
  }
  if (const Json* flavor = JsonReader::member(j, "flavor"))
    noteUnknownMembers(*flavor, "flavor", namesOf(flavorFields), warnings);
}

/// A declared format must be one this reader knows.
void readFormat(JsonReader& r, const Json& j) {
  const Json* format = JsonReader::member(j, "format");
  if (!format) return;
  // No upper bound is set here, so a format of 2 passes the rule and gets the clearer "newer"
  // message below, while 0 or 1.5 is refused by the rule itself.
  const NumberRule rule{.name = "format", .acceptLo = 1, .whole = true};
  const double given = r.numberAt(format, "format", rule);
  if (!r.failed() && given > recipeFormat)
    r.fail("format", "recipe format " + numberText(given) + " is newer than this reader knows (format " +
                         std::to_string(recipeFormat) + "); a newer Plinkwell reads it");
}

void readEvents(JsonReader& r, const Json& obj, std::vector<Event>& out) {
  const Json* list = r.list(obj, "", "events", 1, recipeMaxEvents, true, "events");
  if (!list) return;
  for (size_t i = 0; i < list->size() && !r.failed(); ++i) {
    const Json& ev = (*list)[i];
    const std::string at = fieldPath("events", i);
    if (!ev.is_object()) return r.fail(at, "expected an object");
    Event e;
    readNumbers(r, ev, at, e, eventFields);
    // The table can't express a bound that depends on start: with start 0.9 and end 0.5, end
    // becomes 0.903.
    e.end = clamp(e.end, e.start + eventMinSpan, 1);
    e.voice = r.optionalText(ev, at, "voice");
    if (e.voice && voiceIndex(*e.voice) < 0) return r.fail(fieldPath(at, "voice"), voiceError(*e.voice));
    out.push_back(std::move(e));
  }
}

}  // namespace

nlohmann::ordered_json jsonNumber(double v) {
  // The 2^53 bound also keeps the cast within int64_t. 3.0 is written as 3 and 0.5 stays a double;
  // infinities and NaN fail the first test and skip the cast.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9007199254740992.0)
    return nlohmann::ordered_json(static_cast<int64_t>(v));
  return nlohmann::ordered_json(v);
}

nlohmann::ordered_json recipeToJson(const Patch& p) {
  using oj = nlohmann::ordered_json;
  oj events = oj::array();
  for (const Event& e : p.events) {
    oj ev = numbersToJson(e, eventFields);
    if (e.voice) ev["voice"] = *e.voice;
    events.push_back(std::move(ev));
  }
  // Insertion order is the written order, so moving these assignments changes the text. No
  // `format` is written, so the output reads as format 1.
  oj out = oj::object();
  out["kind"] = p.kind;
  out["voice"] = p.voice;
  out["pitch"] = jsonNumber(p.pitch);
  out["fx"] = numbersToJson(p.fx, fxFields);
  out["n"] = p.n;
  out["events"] = std::move(events);
  out["seed"] = p.seed;
  out["flavor"] = numbersToJson(p.flavor, flavorFields);
  // Zero gain is left out and the reader leaves it unset too, so 0 and absent end up the same.
  if (p.editGainDb && *p.editGainDb != 0) out["editGainDb"] = jsonNumber(*p.editGainDb);
  return out;
}

std::string recipeText(const Patch& p) { return recipeToJson(p).dump(); }

Result<Patch> recipeFromJson(const Json& j, ReadWarnings* warnings) {
  if (!j.is_object()) return Result<Patch>::failure("recipe: expected a JSON object");
  JsonReader r;
  r.warnings = warnings;
  readFormat(r, j);
  Patch p;
  p.kind = r.text(j, "", "kind");
  // Checked only while nothing has failed, so a missing or mistyped kind is not also judged as an
  // unknown purpose.
  if (!r.failed() && !findKind(p.kind)) r.fail("kind", "unknown purpose " + quotedText(p.kind));
  p.voice = r.text(j, "", "voice");
  if (!r.failed() && voiceIndex(p.voice) < 0) r.fail("voice", voiceError(p.voice));
  p.pitch = r.number(j, "", pitchRule);
  // A recipe without fx renders with the defaults.
  if (const Json* fx = r.object(j, "", "fx", false)) readNumbers(r, *fx, "fx", p.fx, fxFields);
  p.n = static_cast<int>(r.number(j, "", samplesRule));
  readEvents(r, j, p.events);
  // Accepted seeds are whole and at most 4294967295, so the cast loses nothing.
  p.seed = static_cast<uint32_t>(r.number(j, "", seedRule));
  if (const Json* flavor = r.object(j, "", "flavor", true)) readNumbers(r, *flavor, "flavor", p.flavor, flavorFields);
  // An explicit null counts as absent.
  if (const Json* gain = JsonReader::member(j, "editGainDb"); gain && !gain->is_null()) {
    const double g = r.numberAt(gain, "editGainDb", gainRule);
    if (g != 0) p.editGainDb = g;
  }
  if (warnings && !r.failed()) noteUnknown(j, *warnings);
  return r.result(std::move(p));
}

Result<Patch> parseRecipe(std::string_view text, ReadWarnings* warnings) {
  auto j = parseJsonText(text, recipeTextLimit, "recipe");
  if (!j) return Result<Patch>::failure(j.error());
  // Collected apart so that duplicates are listed first and a failed read leaves the caller's list
  // untouched.
  ReadWarnings found;
  auto read = recipeFromJson(*j, warnings ? &found : nullptr);
  if (read && warnings) {
    // Duplicates are sought in the raw text because the parsed tree keeps just one value per name.
    for (const std::string& path : duplicateMembers(text))
      warnings->push_back(path + ": given more than once; the last value is used");
    warnings->insert(warnings->end(), found.begin(), found.end());
  }
  return read;
}

}  // namespace plinkwell
