// sentenceTimeline and the plan display's lines.
#include <algorithm>
#include <array>

#include "engine/numbers.h"
#include "text/sentence.h"
#include "text/text_messages.h"

namespace plinkwell {
namespace {

// Both tables are indexed by take 0..8. spacingMs is the silence in ms put between neighbouring
// sounds, and articulation scales how long each sound lasts.
constexpr std::array<int, 9> spacingMs{42, 34, 51, 26, 60, 76, 32, 55, 40};
constexpr std::array<double, 9> articulation{1, 0.93, 1.05, 0.70, 1.12, 1.26, 0.81, 1.18, 0.86};
constexpr int tailMs = 32;

}  // namespace

// Walks the plan with a running position in ms and gives each repeat its own row. In take 0 a 100
// ms profile with count 2 yields rows 0–100 and 142–242, and a total of 274 with the tail.
SentenceTimeline sentenceTimeline(std::span<const SentenceStep> plan, int take) {
  const auto t = static_cast<size_t>(std::clamp(take, 0, 8));
  SentenceTimeline out;
  long long elapsed = 0;
  bool sounded = false;
  bool pausePending = false;
  for (const SentenceStep& step : plan) {
    if (step.isPause()) {
      elapsed += std::clamp(step.ms, 0, 100000);
      pausePending = true;
      continue;
    }
    const SentenceProfile* profile = findSentenceProfile(step.id);
    if (!profile) continue;
    // A written pause replaces the take's spacing instead of adding to it, and the first sound
    // gets none. A step with an unknown id is skipped before this point, so a pause ahead of it
    // still counts for the next sound.
    if (sounded && !pausePending) elapsed += spacingMs[t];
    pausePending = false;
    sounded = true;
    const double size = step.size > 0 ? 1.65 : step.size < 0 ? 0.64 : 1;
    // For a 100 ms profile with size -1 in take 4, 100 × 0.64 × 1.12 = 71.68 gives 72 ms.
    const int duration = static_cast<int>(roundHalfUp(profile->ms * size * articulation[t]));
    const int count = std::clamp(step.count, 1, 12);
    for (int k = 0; k < count; ++k) {
      if (k > 0) elapsed += spacingMs[t];
      out.rows.push_back({step, static_cast<int>(elapsed), static_cast<int>(elapsed + duration)});
      elapsed += duration;
    }
  }
  // The tail is added even when no row was made, so an empty plan lasts 32 ms.
  out.ms = static_cast<int>(elapsed + tailMs);
  return out;
}

std::string describeSentenceStep(const SentenceStep& step, Lang lang) {
  if (step.isPause()) {
    return std::string(textMessages::stepPause(lang)) + std::to_string(step.ms) + " ms";
  }
  const SentenceProfile* profile = findSentenceProfile(step.id);
  std::string line = profile ? std::string(profile->label(lang)) : step.id;
  if (step.count > 1) line += " ×" + std::to_string(step.count);
  // Only the sign of a quality matters; zero yields no label and is left out of the brackets.
  const auto pick = [](int q, Label up, Label down) -> std::optional<Label> {
    if (q > 0) return up;
    if (q < 0) return down;
    return std::nullopt;
  };
  namespace m = textMessages;
  const std::array<std::optional<Label>, 4> parts{
      pick(step.gain, m::stepLoud, m::stepQuiet),
      pick(step.size, m::stepLong, m::stepShort),
      pick(step.pitch, m::stepHigh, m::stepLow),
      pick(step.bend, m::stepRising, m::stepFalling),
  };
  std::string qualities;
  for (const auto& part : parts) {
    if (!part) continue;
    if (!qualities.empty()) qualities += ", ";
    qualities += std::string((*part)(lang));
  }
  if (!qualities.empty()) line += " (" + qualities + ")";
  return line;
}

// The fixed field order makes equal plans give equal strings, which a history key depends on.
std::string serialiseSentencePlan(std::span<const SentenceStep> plan) {
  std::string out = "[";
  for (const SentenceStep& step : plan) {
    if (out.size() > 1) out += ',';
    if (step.isPause()) {
      out += "{\"id\":\"gap\",\"ms\":" + std::to_string(step.ms) + "}";
      continue;
    }
    // Profile ids are plain ASCII words, so they need no escaping.
    out += "{\"id\":\"" + step.id + "\",\"count\":" + std::to_string(step.count) +
           ",\"gain\":" + std::to_string(step.gain) + ",\"size\":" + std::to_string(step.size) +
           ",\"bend\":" + std::to_string(step.bend) + ",\"pitch\":" + std::to_string(step.pitch) + "}";
  }
  return out + "]";
}

}  // namespace plinkwell
