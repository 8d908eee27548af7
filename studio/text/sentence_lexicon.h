// `sentenceLex` and the other patterns sentencePlan reads a sentence with, per edition.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/label.h"
#include "text/text_pattern.h"

namespace plinkwell {

struct SentenceWord {
  std::string_view id;  ///< a profile id, or "gap" for pauses
  TextPattern pattern;
};

/// A quality's +1 and -1 patterns: gain, size, bend, pitch.
struct SentenceQuality {
  TextPattern up;
  TextPattern down;
};

struct SentenceLexicon {
  std::vector<SentenceWord> words;  ///< in search order
  TextPattern separators;           ///< `sentenceSplit`
  TextPattern negation;
  TextPattern countBefore;                   ///< a count anywhere in the left context
  TextPattern countAfter;                    ///< a count at the start of the right context
  TextPattern duration;                      ///< a number with its unit in a pause
  std::array<SentenceQuality, 4> qualities;  ///< gain, size, bend, pitch
  TextPattern longPause;
  TextPattern shortPause;
};

const SentenceLexicon& sentenceLexicon(Lang lang);

}  // namespace plinkwell
