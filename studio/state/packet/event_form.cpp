/*
 * Converts one event between a keyed object and a shorter positional array: six numbers, then an
 * optional voice, then an optional object holding the members that have no position. Objects
 * handed to expandEvent are returned unchanged, so both forms can be read through it.
 */
#include "state/packet/event_form.h"

#include <array>
#include <string_view>

namespace plinkwell {
namespace {

// The order is the array format itself; changing it would make existing arrays read wrongly.
constexpr std::array<std::string_view, 6> eventNumbers{"start", "end", "from", "to", "level", "curve"};

}  // namespace

Json compactEvent(const Json& event) {
  if (!event.is_object()) return event;
  Json out = Json::array();
  for (std::string_view key : eventNumbers) {
    const Json* v = JsonReader::member(event, key);
    out.push_back(v ? *v : Json());
  }
  Json others = Json::object();
  for (auto it = event.begin(); it != event.end(); ++it) {
    bool known = it.key() == "voice";
    for (std::string_view key : eventNumbers) known = known || it.key() == key;
    if (!known) others[it.key()] = it.value();
  }
  const Json* voice = JsonReader::member(event, "voice");
  // A null voice is written as a placeholder when other members follow, so that they stay at index
  // 7; without either the array ends after six.
  if ((voice && !voice->is_null()) || !others.empty()) out.push_back(voice ? *voice : Json());
  if (!others.empty()) out.push_back(std::move(others));
  return out;
}

Result<Json> expandEvent(const Json& event) {
  if (event.is_object()) return event;
  if (!event.is_array() || event.size() < eventNumbers.size() || event.size() > eventNumbers.size() + 2)
    return Result<Json>::failure("expected an event object or a list of 6 to 8 members");
  Json out = Json::object();
  for (size_t i = 0; i < eventNumbers.size(); ++i) {
    if (!event[i].is_number()) return Result<Json>::failure("expected a number at " + std::to_string(i));
    out[std::string(eventNumbers[i])] = event[i];
  }
  if (event.size() > 6) {
    const Json& voice = event[6];
    if (!voice.is_null() && !voice.is_string()) return Result<Json>::failure("expected a voice or null at 6");
    if (voice.is_string()) out["voice"] = voice;
  }
  if (event.size() > 7) {
    if (!event[7].is_object()) return Result<Json>::failure("expected an object of other members at 7");
    // Members with a position win over the same name in this object.
    for (auto it = event[7].begin(); it != event[7].end(); ++it)
      if (!out.contains(it.key())) out[it.key()] = it.value();
  }
  return out;
}

}  // namespace plinkwell
