// Mood mode: adjectives of feeling pick hand-made sound forms and shift their tone.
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

/// How a mood moves the forms' effects: filter Hz, drive %, echo and noise.
struct MoodShift {
  double tone, drive, tail, noise;
};

/// One row of `moodLex`.
struct Mood {
  std::string_view id;
  Label label;
  MoodShift shift;
  std::vector<std::string_view> wordsEn;  ///< whole words, any case
  std::vector<std::string_view> wordsJa;  ///< anywhere in the text
};

/// The 24 moods in table order: twelve that borrow recipes, then the twelve main moods.
std::span<const Mood> moodLex();
const Mood* findMood(std::string_view id);

/// `moodSynonyms`: further words of the twelve main moods.
struct MoodSynonyms {
  std::string_view id;
  std::vector<std::string_view> en;
  std::vector<std::string_view> ja;
};
std::span<const MoodSynonyms> moodSynonyms();

struct MoodFormEvent {
  double start, end, from, to, level;
  std::string_view voice;  ///< the event's own voice, or empty
};

/// One of the 38 `moodForms`.
struct MoodForm {
  std::string_view id;
  std::string_view kind;
  std::string_view voice;
  double ms, filter, bits, echo, attack, release;
  std::vector<MoodFormEvent> events;
};
std::span<const MoodForm> moodForms();
const MoodForm* findMoodForm(std::string_view id);

/// A label and a form: the candidate's description and its sound.
struct MoodRecipe {
  Label label;
  std::string_view form;
  bool operator==(const MoodRecipe& o) const { return form == o.form && label.en == o.label.en; }
};

/// The three recipes of a mood: its own for the main moods (`moodRecipes`), borrowed by form
/// for the others (`moodNew`).
std::array<MoodRecipe, 3> moodRecipesOf(std::string_view id);
/// `moodRetroUneasy`: the three recipes for uneasy together with nostalgic.
const std::array<MoodRecipe, 3>& moodRetroUneasy();
/// `moodNeighbors`: two per mood.
std::array<std::string_view, 2> moodNeighbors(std::string_view id);
/// `moodStyles` 0 plain, 1 "Gated", 2 "Trailing answer"; the plain style has no label.
std::span<const Label> moodStyles();

/// Up to four mood ids in the order they occur in `raw`.
std::vector<std::string> readMood(std::string_view raw, Lang lang);

struct MoodPick {
  MoodRecipe recipe;
  int style = 0;
};

std::array<MoodPick, 3> chooseMoodRecipes(std::span<const std::string> tags, int turn);

Patch moodPatch(const MoodRecipe& recipe, std::span<const std::string> tags, uint32_t seed, double pacing,
                Texture texture, int style);

/// One generation of mood mode, or the reason there is none.
struct MoodSet {
  std::optional<TextError> error;
  bool robotOffer = false;        ///< no mood was recognised: hand the text to the mascot
  std::vector<std::string> tags;  ///< `moodMeta`, in text order
  std::array<TextCandidate, 3> candidates;
  std::array<MoodPick, 3> picks;
  std::string tagLine;  ///< the labels joined by " ＋ " (`mood-tags`)
  std::string summary;  ///< the labels joined by " / ": the status message
  int turn = 0;
};

/// The labels of mood tags in one edition (an unknown id stands for itself), with the tag
/// line (joined by " ＋ ", `mood-tags`) and the status summary (joined by " / ").
struct MoodLabels {
  std::vector<std::string> labels;
  std::string tagLine;
  std::string summary;
};
MoodLabels moodLabels(std::span<const std::string> tags, Lang lang);

/// The take key of a set of tags: sorted alphabetically and joined by "+".
std::string moodTakeKey(std::span<const std::string> tags);

MoodSet moodCandidates(std::string_view raw, Lang lang, int turn, const std::array<uint32_t, 3>& seeds,
                       const TextSettings& settings);

/// The submit action of mood mode; counts the generation in `history` only on success.
MoodSet generateMood(std::string_view raw, Lang lang, TakeHistory& history, const std::array<uint32_t, 3>& seeds,
                     const TextSettings& settings);

}  // namespace plinkwell
