// Embind exports of the loudness meter: the figures of a sound or a mix, Finish's loudness
// level and the UI set's loudness match, as JSON text of the core's own records.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <span>
#include <string>
#include <vector>

#include "engine/loudness/loudness_json.h"
#include "layers/finish_loudness.h"
#include "reference/family_loudness.h"

namespace plinkwell {
namespace {

using emscripten::val;

/// The channels of a JavaScript list of Float32Arrays (one, or left and right).
std::vector<std::vector<float>> channelsOf(val list) {
  std::vector<std::vector<float>> channels;
  if (list.isNull() || list.isUndefined()) return channels;
  const unsigned count = list["length"].as<unsigned>();
  for (unsigned i = 0; i < count && i < 2; ++i)
    channels.push_back(emscripten::convertJSArrayToNumberVector<float>(list[i]));
  return channels;
}

LoudnessFigures figuresOf(const std::vector<std::vector<float>>& channels) {
  const std::vector<std::span<const float>> spans(channels.begin(), channels.end());
  return measureLoudness(spans);
}

std::string loudnessJson(val channels) { return loudnessToJson(figuresOf(channelsOf(channels))).dump(); }

/// {"gainDb", "limited", "changed", "reachedLufs", "text"}: the final gain that brings the
/// channels (mix M at a final gain of 0 dB) to `targetLufs`.
std::string finishLoudnessJson(val channels, double targetLufs, std::string lang) {
  const LoudnessLevel level = loudnessNormalizeLevel(figuresOf(channelsOf(channels)), targetLufs);
  Json out = Json::object();
  out["gainDb"] = level.gainDb;
  out["limited"] = level.limited;
  out["changed"] = level.changed;
  out["reachedLufs"] = level.reachedLufs;
  out["text"] = loudnessNoteText(level, targetLufs, lang == "ja" ? Lang::ja : Lang::en);
  return out.dump();
}

/// {"memberGainDb": [...], "matchedLufs", "text"}: members is a list of channel lists.
std::string familyLoudnessJson(val members, std::string lang) {
  std::vector<std::vector<std::vector<float>>> held;
  const unsigned count = members.isNull() || members.isUndefined() ? 0 : members["length"].as<unsigned>();
  for (unsigned i = 0; i < count; ++i) held.push_back(channelsOf(members[i]));
  std::vector<std::vector<std::span<const float>>> spans;
  for (const auto& member : held) spans.emplace_back(member.begin(), member.end());
  const FamilyLoudness match = matchFamilyLoudness(spans);
  Json out = Json::object();
  out["memberGainDb"] = match.memberGainDb;
  out["matchedLufs"] = match.matchedLufs;
  out["text"] = familyLoudnessText(match.matchedLufs, lang == "ja" ? Lang::ja : Lang::en);
  return out.dump();
}

std::string familyLoudnessLine(double lufs, std::string lang) {
  return familyLoudnessText(lufs, lang == "ja" ? Lang::ja : Lang::en);
}

}  // namespace
}  // namespace plinkwell

EMSCRIPTEN_BINDINGS(plinkwell_loudness) {
  using namespace plinkwell;
  emscripten::function("loudnessJson", &loudnessJson);
  emscripten::function("finishLoudnessJson", &finishLoudnessJson);
  emscripten::function("familyLoudnessJson", &familyLoudnessJson);
  emscripten::function("familyLoudnessLine", &familyLoudnessLine);
}
