/*
 * Validates trait records and converts them to words, to JSON and back from JSON or a
 * comma-separated list. The field table drives it all: its options decide which values pass, and
 * its member pointers say where each value is stored. Reading stops at the first bad field and
 * returns a failure, while validTraits repairs bad fields instead.
 */
#include "reference/traits.h"

#include <array>

#include "engine/json/json_reader.h"

namespace plinkwell {
namespace {

bool isOption(const TraitField& f, std::string_view value) {
  for (const TraitOption& o : f.options)
    if (o.value == value) return true;
  return false;
}

// The record's own field order, which the JSON form keeps.
constexpr std::array<std::string_view, 8> recordOrder{"character", "reg",    "bright", "direction",
                                                      "rhythm",    "attack", "tail",   "size"};

}  // namespace

const TraitField* traitField(std::string_view field) {
  for (const TraitField& f : traitFields())
    if (f.field == field) return &f;
  return nullptr;
}

std::string traitLabel(const Traits& t, Lang lang) {
  std::string out;
  for (std::string_view field : {"character", "bright", "rhythm", "attack", "tail"}) {
    if (!out.empty()) out += " / ";
    // Validation comes first so that an unknown value shows the word of its default rather than an
    // empty gap between separators.
    out += traitWord(field, validTraits(t).*(traitField(field)->member), lang);
  }
  return out;
}

Traits validTraits(Traits t) {
  for (const TraitField& f : traitFields())
    if (!isOption(f, t.*f.member)) t.*f.member = initialTraits.*f.member;
  return t;
}

nlohmann::ordered_json traitsToJson(const Traits& t) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (std::string_view field : recordOrder) j[std::string(field)] = t.*(traitField(field)->member);
  return j;
}

Result<Traits> traitsFromJson(const nlohmann::json& j) {
  if (!j.is_object()) return Result<Traits>::failure("traits: expected an object");
  Traits t;
  for (std::string_view field : recordOrder) {
    const TraitField& f = *traitField(field);
    auto it = j.find(std::string(field));
    // The type test has to precede get_ref, which throws when the value is not a string.
    if (it == j.end() || !it->is_string() || !isOption(f, it->get_ref<const std::string&>()))
      return Result<Traits>::failure("traits." + std::string(field) + ": expected one of its values");
    t.*f.member = it->get<std::string>();
  }
  return t;
}

Result<Traits> parseTraitList(std::string_view text) {
  Traits t;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    // Empty items from doubled or trailing commas are skipped below; when a field is named twice,
    // the later value wins.
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    if (item.empty()) continue;
    const size_t eq = item.find('=');
    const std::string_view name = item.substr(0, eq);
    const TraitField* f = traitField(name);
    if (!f) return Result<Traits>::failure("unknown trait " + quotedText(name));
    // An item without an equals sign is all name, so reg alone is refused for its empty value,
    // which no field lists.
    const std::string_view value = eq == std::string_view::npos ? std::string_view{} : item.substr(eq + 1);
    if (!isOption(*f, value))
      return Result<Traits>::failure("trait " + std::string(name) + ": " + quotedText(value) +
                                     " is not one of its values");
    t.*f->member = std::string(value);
  }
  return t;
}

}  // namespace plinkwell
