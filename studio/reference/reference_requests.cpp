/*
 * Turns text handed over by the panels into typed values. Each reader parses through one
 * size-limited helper that drops the parser's own error; after that a traits record fails with a
 * message, while the other readers fall back to an empty list or to defaults.
 */
#include "reference/reference_requests.h"

#include <cmath>
#include <optional>

#include "engine/json/json_reader.h"
#include "engine/numbers.h"

namespace plinkwell {
namespace {

std::optional<Json> parsed(std::string_view text) {
  auto j = parseJsonText(text, referenceRecordLimit, "");
  if (!j) return std::nullopt;
  return std::move(*j);
}

}  // namespace

Result<Traits> traitsFromText(std::string_view text) {
  const auto j = parsed(text);
  if (!j) return Result<Traits>::failure("traits: not JSON");
  return traitsFromJson(*j);
}

std::vector<uint32_t> seedListFromText(std::string_view text, size_t count) {
  const auto j = parsed(text);
  std::vector<uint32_t> out;
  if (!j || !j->is_array() || j->size() != count) return out;
  for (const Json& v : *j) {
    // One bad element discards the seeds already collected, so a caller never receives a partial
    // list.
    if (!v.is_number() || !std::isfinite(v.get<double>())) return {};
    out.push_back(bits32(v.get<double>()));
  }
  return out;
}

FamilyLevel familyLevelFromText(std::string_view text) {
  const auto j = parsed(text);
  FamilyLevel level;
  if (!j || !j->is_object()) return level;
  // The two members are read independently: a mistyped "normalized" does not stop a valid
  // "manualDb" from being used.
  if (const Json* n = JsonReader::member(*j, "normalized"); n && n->is_boolean()) level.normalized = n->get<bool>();
  JsonReader r;
  level.manualDb = r.number(*j, "", {.name = "manualDb", .absent = Absent::keep, .mistyped = Mistyped::asAbsent}, 0);
  return level;
}

Traits traitChoicesFromText(std::string_view text) {
  const auto j = parsed(text);
  Traits t;
  if (!j || !j->is_object()) return t;
  for (const TraitField& f : traitFields()) {
    const Json* v = JsonReader::member(*j, f.field);
    t.*f.member = v && v->is_string() ? v->get<std::string>() : std::string();
  }
  return t;
}

}  // namespace plinkwell
