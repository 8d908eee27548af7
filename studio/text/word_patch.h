// From a parsed sound word to a recipe, and the three candidates of one generation.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/label.h"
#include "engine/patch.h"
#include "text/effect_words.h"
#include "text/take_history.h"
#include "text/text_messages.h"
#include "text/text_settings.h"
#include "text/word_spec.h"

namespace plinkwell {

struct WordPatchOptions {
  double speed = pacingNormal;  ///< the pacing factor
  Texture color = Texture::automatic;
  double cadence = 1;       ///< time factor of the candidate's pulse palette
  double shape = 1;         ///< articulation factor of the candidate's pulse palette
  std::optional<int> take;  ///< 0..8; the candidate's index when absent
};

/// The recipe for candidate `index` (0..2) of `spec`. Pure: the same arguments give the same
/// recipe.
Patch wordPatch(const WordSpec& spec, int index, uint32_t seed, const WordPatchOptions& options);

/// One candidate of a text generation.
struct TextCandidate {
  Patch p;
  std::string description;
};

/// What sound-word mode reads in a text: an effect row or, failing that, onomatopoeia.
struct WordRead {
  const EffectRow* row = nullptr;
  std::optional<WordSpec> spec;  ///< the parse of the text itself when no row matched
  std::string takeKey;           ///< the row's key, else the text lower-cased
};

/// The effect row or the parse of `raw` in the edition `lang`; none when neither is found.
std::optional<WordRead> readWord(std::string_view raw, Lang lang);

/// One generation of sound-word mode, or the reason there is none.
struct WordSet {
  std::optional<TextError> error;  ///< set when nothing was recognised; the rest is then empty
  std::array<TextCandidate, 3> candidates;
  std::string summary;  ///< the result line and status message
  int turn = 0;         ///< the take number the set was made with
};

/// The three candidates of `raw` for generation number `turn` of its key, with seeds[i] for
/// candidate i. `raw` is what the parsers read (the page hands it over NFKC-normalised);
/// `typed` is the text as the user typed it, which an effect word's summary repeats (trimmed).
/// An empty `typed` means `raw` is the typed text.
WordSet wordCandidates(std::string_view raw, Lang lang, int turn, const std::array<uint32_t, 3>& seeds,
                       const TextSettings& settings, std::string_view typed = {});

/// The submit action of sound-word mode: counts the generation in `history` (only when
/// something was recognised) and makes the set.
WordSet variedWord(std::string_view raw, Lang lang, TakeHistory& history, const std::array<uint32_t, 3>& seeds,
                   const TextSettings& settings, std::string_view typed = {});

}  // namespace plinkwell
