/*
 * Checks the page's parsed request field by field into a BroadRequest, and writes a finished
 * BroadSet as JSON with its members in a fixed order. Reading stops at the first bad field, so a
 * partly filled request never gets out. The deck and lastAutoPurpose are written in a form the
 * reader accepts, so the page can send them back with its next request.
 */
#include "records_json.h"

#include <cmath>

#include "engine/recipes/recipe_json.h"

namespace plinkwell {
namespace {

using nlohmann::json;

// Tests the value, not the JSON number type, so 3.0 passes as 3 while 3.5 fails. The bounds also
// keep the callers' conversions to int or uint32_t in range.
bool isWhole(const json& v, double lo, double hi) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  return std::isfinite(d) && d == std::floor(d) && d >= lo && d <= hi;
}

}  // namespace

std::string errorText(const std::string& message) {
  nlohmann::ordered_json j;
  j["error"] = message;
  return j.dump();
}

Result<BroadRequest> broadRequestFromJson(const json& j) {
  using R = Result<BroadRequest>;
  if (!j.is_object()) return R::failure("request: expected an object");
  BroadRequest r;
  auto text = [&](const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
  };
  if (!text("kind", r.kind)) return R::failure("kind: expected text");
  if (!text("voice", r.voice)) return R::failure("voice: expected text");
  // A missing pattern and "auto" both leave r.pattern at its default; null is refused, unlike for
  // lastAutoPurpose and deck.
  if (auto it = j.find("pattern"); it != j.end() && !(it->is_string() && it->get<std::string>() == "auto")) {
    if (!isWhole(*it, 0, 11)) return R::failure("pattern: expected 0 to 11 or \"auto\"");
    r.pattern = it->get<int>();
  }
  for (auto [key, out] : {std::pair{"pitch", &r.pitch}, std::pair{"length", &r.length}}) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number() || !std::isfinite(it->get<double>()))
      return R::failure(std::string(key) + ": expected a number");
    *out = it->get<double>();
  }
  auto seeds = j.find("seeds");
  if (seeds == j.end() || !seeds->is_array() || seeds->size() != 3) return R::failure("seeds: expected three seeds");
  for (size_t i = 0; i < 3; ++i) {
    if (!isWhole((*seeds)[i], 0, 4294967295.0)) return R::failure("seeds: expected 32-bit unsigned whole numbers");
    // Goes through double because it holds every 32-bit value exactly, while 4294967295 would
    // overflow an int.
    r.seeds[i] = static_cast<uint32_t>((*seeds)[i].get<double>());
  }
  if (auto it = j.find("batch"); it != j.end()) {
    if (!isWhole(*it, 0, 2147483647.0)) return R::failure("batch: expected a whole number");
    r.batch = it->get<int>();
  }
  if (auto it = j.find("lastAutoPurpose"); it != j.end() && !it->is_null()) {
    if (!it->is_string()) return R::failure("lastAutoPurpose: expected text or null");
    r.lastAutoPurpose = it->get<std::string>();
  }
  if (auto it = j.find("deck"); it != j.end() && !it->is_null()) {
    if (!it->is_object()) return R::failure("deck: expected an object");
    for (auto& [kind, list] : it->items()) {
      // An empty list passes and is stored as an empty entry for its kind.
      if (!list.is_array() || list.size() > 12)
        return R::failure("deck." + kind + ": expected up to 12 pattern numbers");
      std::vector<int> numbers;
      for (const json& n : list) {
        if (!isWhole(n, 0, 11)) return R::failure("deck." + kind + ": expected pattern numbers 0 to 11");
        numbers.push_back(n.get<int>());
      }
      r.deck[kind] = std::move(numbers);
    }
  }
  return r;
}

nlohmann::ordered_json broadSetToJson(const BroadSet& set) {
  nlohmann::ordered_json j;
  j["kind"] = set.kind;
  j["recipes"] = nlohmann::ordered_json::array();
  for (const Patch& p : set.recipes) j["recipes"].push_back(recipeToJson(p));
  j["patterns"] = set.patterns;
  // Set as an object first, so that an empty deck is written as {} and not null.
  j["deck"] = nlohmann::ordered_json::object();
  for (const auto& [kind, list] : set.deck) j["deck"][kind] = list;
  j["lastAutoPurpose"] = set.lastAutoPurpose ? nlohmann::ordered_json(*set.lastAutoPurpose) : nlohmann::ordered_json();
  return j;
}

}  // namespace plinkwell
