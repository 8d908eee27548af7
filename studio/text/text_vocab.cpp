/*
 * Builds the tips line for an input mode by walking that mode's table and joining one entry per
 * row with the language's separator.
 */
#include "text/text_vocab.h"

#include "text/effect_words.h"
#include "text/mood.h"
#include "text/sentence.h"

namespace plinkwell {

std::string textVocabItems(TextMode mode, Lang lang) {
  const std::string_view joiner = lang == Lang::ja ? "、" : ", ";
  std::string out;
  const auto add = [&](std::string_view item) {
    if (!out.empty()) out += joiner;
    out += item;
  };
  switch (mode) {
    case TextMode::word:
      // front() relies on each row having at least one word in either language.
      for (const EffectRow& row : effectWords()) add(row.words(lang).front());
      break;
    case TextMode::sentence:
      for (const SentenceProfile& p : sentenceProfiles()) add(p.label(lang));
      break;
    case TextMode::mood:
      for (const Mood& m : moodLex()) add(m.label(lang));
      break;
  }
  return out;
}

}  // namespace plinkwell
