/*
 * Reads the two stored maps in two stages: a shared helper turns an object or a list into pairs,
 * then the map's own rule is applied to the values. A deck that breaks its rule is skipped, while
 * a bad history entry fails the read. Failures are kept in the JsonReader, so the loops stop on
 * r.failed() and a caller has to look at the reader, not just at the returned array.
 */
#include "state/packet/work_maps.h"

#include <bitset>
#include <cmath>
#include <set>

#include "engine/kinds.h"

namespace plinkwell {
namespace {

constexpr size_t patternsPerPurpose = 12;
constexpr size_t patternsPerDraw = 3;
constexpr size_t takeKeyLimit = 512;

/// The pairs of a map given as an object or as a list of [text, value] pairs.
Json pairsOf(JsonReader& r, const Json& value, const std::string& path, size_t maxPairs) {
  Json out = Json::array();
  if (r.failed()) return out;
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) out.push_back(Json::array({it.key(), it.value()}));
  } else if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) {
      const Json& pair = value[i];
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string()) {
        r.fail(fieldPath(path, i), "expected a [key, value] pair");
        return out;
      }
      out.push_back(pair);
    }
  } else {
    r.fail(path, "expected a list of [key, value] pairs");
    return out;
  }
  // An oversized list is still returned; the callers' loops do not run because they test
  // r.failed().
  if (out.size() > maxPairs) r.fail(path, "expected at most " + std::to_string(maxPairs) + " pairs");
  return out;
}

bool isDeck(const Json& numbers) {
  // An empty list passes, as 0 is a multiple of 3.
  if (!numbers.is_array() || numbers.size() > patternsPerPurpose || numbers.size() % patternsPerDraw != 0) return false;
  std::bitset<patternsPerPurpose> seen;
  for (const Json& n : numbers) {
    if (!n.is_number()) return false;
    const double d = n.get<double>();
    // The range is tested before the cast below, which is undefined for values size_t cannot hold;
    // the negated form also refuses NaN.
    if (!(d >= 0 && d < static_cast<double>(patternsPerPurpose)) || d != std::floor(d)) return false;
    const auto k = static_cast<size_t>(d);
    if (seen[k]) return false;
    seen[k] = true;
  }
  return true;
}

}  // namespace

Json readPatternDeck(JsonReader& r, const Json& value, const std::string& path) {
  Json pairs = pairsOf(r, value, path, 256);
  Json out = Json::array();
  std::set<std::string, std::less<>> kinds;
  for (size_t i = 0; i < pairs.size() && !r.failed(); ++i) {
    const std::string& kind = pairs[i][0].get_ref<const std::string&>();
    if (!pairs[i][1].is_array()) {
      r.fail(fieldPath(fieldPath(path, i), 1), "expected a list of pattern numbers");
      break;
    }
    // The insert comes last, so a refused deck does not use up its purpose: a bad "jump" deck
    // followed by a good one keeps the good one.
    if (!findKind(kind) || !isDeck(pairs[i][1]) || !kinds.insert(kind).second) continue;
    Json deck = Json::array();
    for (const Json& n : pairs[i][1]) deck.push_back(static_cast<int>(n.get<double>()));
    out.push_back(Json::array({kind, std::move(deck)}));
  }
  return out;
}

Json readTakeHistory(JsonReader& r, const Json& value, const std::string& path) {
  Json pairs = pairsOf(r, value, path, takeHistoryMaxPairs);
  constexpr NumberRule generations{.name = "generations", .acceptLo = 0, .acceptHi = 2147483647, .whole = true};
  for (size_t i = 0; i < pairs.size() && !r.failed(); ++i) {
    if (pairs[i][0].get_ref<const std::string&>().size() > takeKeyLimit)
      r.fail(fieldPath(fieldPath(path, i), 0), "longer than " + std::to_string(takeKeyLimit) + " bytes");
    const double n = r.numberAt(&pairs[i][1], fieldPath(fieldPath(path, i), 1), generations);
    pairs[i][1] = static_cast<int64_t>(n);
  }
  // A failure part-way gives an empty list, not the pairs converted so far.
  return r.failed() ? Json::array() : pairs;
}

}  // namespace plinkwell
