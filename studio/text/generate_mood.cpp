// Mood mode: one description of a feeling into three candidates.
#include <algorithm>

#include "text/mood.h"

namespace plinkwell {

// Turns a typed description into mood tags, picks three recipes for them and builds a patch and a
// description for each, plus the joined labels. generateMood reads the tags, gets a turn from
// takeNumber under the sorted key and hands over to moodCandidates, which reads the same text
// again. Sorting makes the order of the tags irrelevant to the key: calm then cute and cute then
// calm both give "calm+cute".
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
  if (set.tags.empty()) {
    set.error = TextError::moodUnrecognised;
    set.robotOffer = true;
    return set;
  }
  set.turn = std::max(0, turn);
  set.picks = chooseMoodRecipes(set.tags, set.turn);
  for (size_t i = 0; i < 3; ++i) {
    const MoodPick& pick = set.picks[i];
    TextCandidate& c = set.candidates[i];
    c.p = moodPatch(pick.recipe, set.tags, seeds[i], settings.pacing, settings.texture, pick.style);
    c.description = std::string(pick.recipe.label(lang));
    // Style 0 has an empty label, so only the other styles add a suffix.
    if (pick.style > 0) c.description += " · " + std::string(moodStyles()[static_cast<size_t>(pick.style)](lang));
  }
  for (const std::string& tag : set.tags) {
    const Mood* mood = findMood(tag);
    const std::string label = mood ? std::string(mood->label(lang)) : tag;
    if (!set.summary.empty()) {
      set.summary += " / ";
      set.tagLine += " ＋ ";
    }
    set.summary += label;
    set.tagLine += label;
  }
  return set;
}

MoodSet generateMood(std::string_view raw, Lang lang, TakeHistory& history, const std::array<uint32_t, 3>& seeds,
                     const TextSettings& settings) {
  const std::vector<std::string> tags = readMood(raw, lang);
  // Leaving here keeps unrecognised text away from takeNumber; moodCandidates also finds no tags
  // and fills in the error.
  if (tags.empty()) return moodCandidates(raw, lang, 0, seeds, settings);
  return moodCandidates(raw, lang, takeNumber(history, "mood", moodTakeKey(tags)), seeds, settings);
}

}  // namespace plinkwell
