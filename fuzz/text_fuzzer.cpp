// Any typed text through the word, sentence and mood modes in both editions: no crash, no
// undefined behaviour, and every recipe that comes out reads back unchanged, so it lies
// within the ranges the recipe reader keeps.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/recipes/recipe_json.h"
#include "fuzz_check.h"
#include "text/mood.h"
#include "text/sentence.h"
#include "text/word_patch.h"

namespace {

void checkRecipes(const std::array<plinkwell::TextCandidate, 3>& candidates) {
  for (const auto& c : candidates) {
    const auto back = plinkwell::parseRecipe(plinkwell::recipeText(c.p));
    FUZZ_CHECK(back);
    FUZZ_CHECK(*back == c.p);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plinkwell;
  if (size < 1) return 0;
  const uint8_t control = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const Lang lang = control & 1 ? Lang::en : Lang::ja;
  const int turn = (control >> 3) & 3;
  const std::array<uint32_t, 3> seeds{control * 2654435761u, 17u + control, 0x9E3779B9u ^ control};
  const TextSettings settings{(control & 4) ? pacingFast : pacingSlow, static_cast<Texture>((control >> 5) % 4)};
  switch ((control >> 1) % 3) {
    case 0: {
      const WordSet set = wordCandidates(text, lang, turn, seeds, settings);
      if (!set.error) checkRecipes(set.candidates);
      break;
    }
    case 1: {
      const SentenceSet set = sentenceCandidates(text, lang, turn, seeds, settings);
      if (!set.error) checkRecipes(set.candidates);
      break;
    }
    default: {
      const MoodSet set = moodCandidates(text, lang, turn, seeds, settings);
      if (!set.error) checkRecipes(set.candidates);
      break;
    }
  }
  return 0;
}
