// Mood mode: one description of a feeling into three candidates.
#include <algorithm>

#include "text/mood.h"

namespace plinkwell {

// Sorts a copy of the tags before joining them, so their order does not matter: {"b", "a"} and
// {"a", "b"} both give "a+b". Repeated tags stay, and no tags give an empty key.
std::string moodTakeKey(std::span<const std::string> tags) {
  std::vector<std::string> sorted(tags.begin(), tags.end());
  std::sort(sorted.begin(), sorted.end());
  std::string key;
  for (const std::string& t : sorted) {
    if (!key.empty()) key += '+';
    key += t;
  }
  return key;
}

MoodSet moodCandidates(std::string_view raw, Lang lang, int turn, const std::array<uint32_t, 3>& seeds,
                       const TextSettings& settings) {
  MoodSet set;
  set.tags = readMood(raw, lang);
  // Returns before any recipe is chosen, leaving turn, picks and candidates at their defaults.
  if (set.tags.empty()) {
    set.error = TextError::moodUnrecognised;
    set.robotOffer = true;
    return set;
  }
  // A negative turn counts as 0.
  set.turn = std::max(0, turn);
  set.picks = chooseMoodRecipes(set.tags, set.turn);
  for (size_t i = 0; i < 3; ++i) {
    const MoodPick& pick = set.picks[i];
    TextCandidate& c = set.candidates[i];
    c.p = moodPatch(pick.recipe, set.tags, seeds[i], settings.pacing, settings.texture, pick.style);
    c.description = std::string(pick.recipe.label(lang));
    // Style 0 adds no suffix to the description.
    if (pick.style > 0) c.description += " · " + std::string(moodStyles()[static_cast<size_t>(pick.style)](lang));
  }
  MoodLabels labels = moodLabels(set.tags, lang);
  set.tagLine = std::move(labels.tagLine);
  set.summary = std::move(labels.summary);
  return set;
}

MoodLabels moodLabels(std::span<const std::string> tags, Lang lang) {
  MoodLabels out;
  for (const std::string& tag : tags) {
    const Mood* mood = findMood(tag);
    // A tag without a mood entry is shown as it stands.
    std::string label = mood ? std::string(mood->label(lang)) : tag;
    if (!out.labels.empty()) {
      out.summary += " / ";
      out.tagLine += " ＋ ";
    }
    out.summary += label;
    out.tagLine += label;
    // Must come last: it moves the label away, and a non-empty list is what makes the next pass
    // add separators.
    out.labels.push_back(std::move(label));
  }
  return out;
}

MoodSet generateMood(std::string_view raw, Lang lang, TakeHistory& history, const std::array<uint32_t, 3>& seeds,
                     const TextSettings& settings) {
  const std::vector<std::string> tags = readMood(raw, lang);
  // Unrecognised text returns without touching the history. Otherwise wordings that yield the same
  // tags share one history key.
  if (tags.empty()) return moodCandidates(raw, lang, 0, seeds, settings);
  return moodCandidates(raw, lang, takeNumber(history, "mood", moodTakeKey(tags)), seeds, settings);
}

}  // namespace plinkwell
