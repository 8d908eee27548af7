// Sentence mode: a short sentence naming sounds in order becomes one sound whose events
// follow that sequence.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/label.h"
#include "engine/patch.h"
#include "text/take_history.h"
#include "text/text_messages.h"
#include "text/text_settings.h"
#include "text/word_patch.h"

namespace plinkwell {

/// One row of `sentenceProfile`.
struct SentenceProfile {
  std::string_view id;
  Label label;
  double ms;                             ///< base length
  double pitch;                          ///< base pitch, semitones
  double motion;                         ///< default pitch motion, semitones
  std::vector<std::string_view> voices;  ///< 9, or 3 for the eight short profiles
  std::vector<std::string_view> extras;  ///< `literalExtras`: 6 voices for takes 3..8 of the short profiles
};

/// The 20 profiles in table order (the order counts in sentenceVoice).
std::span<const SentenceProfile> sentenceProfiles();
const SentenceProfile* findSentenceProfile(std::string_view id);
int sentenceProfileIndex(std::string_view id);

/// A pause step {id "gap", ms} or a sound step {id, count, gain, size, bend, pitch}; the four
/// qualities are -1, 0 or +1.
struct SentenceStep {
  std::string id;
  int ms = 0;
  int count = 1;
  int gain = 0;
  int size = 0;
  int bend = 0;
  int pitch = 0;
  bool isPause() const { return id == "gap"; }
  bool operator==(const SentenceStep&) const = default;
};

struct SentencePlan {
  std::vector<SentenceStep> plan;
  int events = 0;                  ///< sound events in all
  std::optional<TextError> error;  ///< sentenceHelp or sentenceLimit
  bool unknown = false;            ///< no sound was named: the mascot may answer instead
};

/// Reads `raw` with the vocabulary of `lang`.
SentencePlan sentencePlan(std::string_view raw, Lang lang);

struct SentenceRow {
  SentenceStep step;
  int start = 0;  ///< ms
  int end = 0;    ///< ms
};

struct SentenceTimeline {
  std::vector<SentenceRow> rows;
  int ms = 0;  ///< total length
};

/// The plan laid out in milliseconds for take 0..8.
SentenceTimeline sentenceTimeline(std::span<const SentenceStep> plan, int take = 0);

/// One line of the plan display: "Beep ×2 (quiet)", "Pause 220 ms".
std::string describeSentenceStep(const SentenceStep& step, Lang lang);

/// The voice of profile `id` for take 0..8 under `texture`.
std::string_view sentenceVoice(std::string_view id, int take, Texture texture);

Patch sentencePatch(const SentenceTimeline& timeline, int take, uint32_t seed, double pacing, Texture texture);

/// The plan as the take history keys it: JSON with the step fields in record order.
std::string serialiseSentencePlan(std::span<const SentenceStep> plan);

/// `sentenceTakeLabels` by take 0..8: the candidates' descriptions.
std::span<const Label> sentenceTakeLabels();

/// One generation of sentence mode, or the reason there is none.
struct SentenceSet {
  std::optional<TextError> error;
  bool robotOffer = false;         ///< the text named no sound: hand it to the mascot
  std::vector<SentenceStep> plan;  ///< `sentenceMeta`
  std::array<TextCandidate, 3> candidates;
  std::array<int, 3> takes{};
  std::string summary;  ///< every step described, joined by " → "
  int turn = 0;
};

SentenceSet sentenceCandidates(std::string_view raw, Lang lang, int turn, const std::array<uint32_t, 3>& seeds,
                               const TextSettings& settings);

/// The submit action of sentence mode; counts the generation in `history` only on success.
SentenceSet generateSentence(std::string_view raw, Lang lang, TakeHistory& history,
                             const std::array<uint32_t, 3>& seeds, const TextSettings& settings);

}  // namespace plinkwell
