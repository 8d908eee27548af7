// Sentence mode: one description into three candidates sharing its plan.
#include "text/sentence.h"

namespace plinkwell {
namespace {

// Plans a sentence once and renders that plan as three takes that differ in timeline, patch and
// label. Both entry points pass the plan through refusal first, so an unusable or overlong plan
// yields only an error. generateSentence then draws a turn from the history and lets
// sentenceCandidates plan the text again.
constexpr double durationLimitMs = 3200;

bool fits(const SentenceTimeline& timeline, double pacing) { return timeline.ms * pacing <= durationLimitMs; }

/// The plan, or the set that reports why there is none.
std::optional<SentenceSet> refusal(const SentencePlan& plan, double pacing) {
  SentenceSet set;
  if (plan.error) {
    set.error = plan.error;
    set.robotOffer = plan.unknown;
    return set;
  }
  // Take 0 is the yardstick: if even that is too long at this pacing, there is nothing to fall
  // back on. At pacing 1.25 the timeline may last 2560 ms.
  if (!fits(sentenceTimeline(plan.plan, 0), pacing)) {
    set.error = TextError::sentenceDurationLimit;
    return set;
  }
  return std::nullopt;
}

}  // namespace

SentenceSet sentenceCandidates(std::string_view raw, Lang lang, int turn, const std::array<uint32_t, 3>& seeds,
                               const TextSettings& settings) {
  const SentencePlan plan = sentencePlan(raw, lang);
  const double pacing = sanePacing(settings.pacing);
  if (auto refused = refusal(plan, pacing)) return *refused;
  SentenceSet set;
  set.turn = std::max(0, turn);
  set.plan = plan.plan;
  const SentenceTimeline plain = sentenceTimeline(plan.plan, 0);
  for (size_t i = 0; i < 3; ++i) {
    // Three turns cover takes 0 to 8, then repeat: turn 4 gives 3, 4 and 5.
    const int take = static_cast<int>((set.turn % 3) * 3 + i);
    SentenceTimeline own = sentenceTimeline(plan.plan, take);
    // An overlong variant borrows the timeline of take 0, which refusal has already accepted, but
    // keeps its own take number for patch and label.
    if (!fits(own, pacing)) own = plain;
    set.takes[i] = take;
    set.candidates[i].p = sentencePatch(own, take, seeds[i], pacing, settings.texture);
    set.candidates[i].description = std::string(sentenceTakeLabels()[static_cast<size_t>(take)](lang));
  }
  for (const SentenceStep& step : plan.plan) {
    if (!set.summary.empty()) set.summary += " → ";
    set.summary += describeSentenceStep(step, lang);
  }
  return set;
}

SentenceSet generateSentence(std::string_view raw, Lang lang, TakeHistory& history,
                             const std::array<uint32_t, 3>& seeds, const TextSettings& settings) {
  const SentencePlan plan = sentencePlan(raw, lang);
  if (auto refused = refusal(plan, sanePacing(settings.pacing))) return *refused;
  // The key is the plan, not the text, so wordings with equal plans share one count.
  const int turn = takeNumber(history, "sentence", serialiseSentencePlan(plan.plan));
  return sentenceCandidates(raw, lang, turn, seeds, settings);
}

}  // namespace plinkwell
