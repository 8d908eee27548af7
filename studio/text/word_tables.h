// The tables behind the two sound-word parsers and wordPatch.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/label.h"
#include "text/text_pattern.h"

namespace plinkwell {

/// What kind of sound an English sound word stands for.
enum class SoundType { click, tone, spring, air, impact, metal, noise };

/// One row of `englishSounds`: a whole-word pattern and what a match makes.
struct EnglishSound {
  std::string_view letter;
  SoundType type;
  double base;  ///< base length, beats
  std::string_view pattern;
};
std::span<const EnglishSound> englishSounds();

/// One row of `englishIntents`: a whole-key pattern, its purpose and the sound text parsed.
struct EnglishIntent {
  std::string_view purpose;
  std::string_view sound;
  std::string_view pattern;
};
std::span<const EnglishIntent> englishIntents();

/// One row of `wordHints`: words any of which may occur anywhere in the Japanese input.
struct WordHint {
  std::string_view purpose;
  std::string_view kana;
  std::array<std::string_view, 5> words;  ///< unused places are empty
};
std::span<const WordHint> wordHints();

/// `wordPalettes`: nine voices each, indexed by take.
struct WordPalettes {
  std::array<std::string_view, 9> heavy, wind, metal, tone, round, hard, grain;
};
const WordPalettes& wordPalettes();

/// One candidate's triple of `wordPulseTakes`.
struct WordPulse {
  double cadence;
  double shape;
  int take;
};
/// `wordPulseTakes`: four palettes of three candidates.
const std::array<std::array<WordPulse, 3>, 4>& wordPulseTakes();

/// `wordTakeLabels` by take 0..8.
std::span<const Label> wordTakeLabels();

/// Per take 0..8: phrasing of tokens by position mod 3, and the attack and release factors.
struct WordTakeShape {
  std::array<double, 3> phrasing;
  double attack;
  double release;
};
std::span<const WordTakeShape> wordTakeShapes();

}  // namespace plinkwell
