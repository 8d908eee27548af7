// The parse of a typed sound word: a row of sound events with gaps, bends and accents.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plinkwell {

struct WordToken {
  std::string ch;      ///< one katakana letter: the vowel colour and pitch class
  double gap = 0;      ///< pause before it, beats
  double stretch = 1;  ///< length before phrasing, beats
  double bend = 0;     ///< pitch motion, semitones; 0 is none
  std::string glide;   ///< a small katakana letter, or empty
  bool nasal = false;
  bool click = false;
  bool cut = false;
  bool accent = false;
  std::string weight = "light";  ///< "heavy" or "light"
  bool operator==(const WordToken&) const = default;
};

struct WordSpec {
  std::string label;              ///< the normalised input
  std::string source;             ///< the text that was parsed
  std::vector<WordToken> tokens;  ///< 1..12
  std::string kind;               ///< purpose key
  bool heavy = false;
  bool metallic = false;
  bool wind = false;
  bool high = false;
  bool stop = false;   ///< the phrase ends abruptly
  bool mixed = false;  ///< heavy and light tokens both occur
  bool operator==(const WordSpec&) const = default;
};

inline constexpr size_t wordTokenLimit = 12;

/// The English edition's parser. With asSound the text is read as sound only (no intents).
std::optional<WordSpec> englishWordSpec(std::string_view raw, bool asSound);

/// The Japanese edition's parser of kana. With asSound no hints are looked up and kanji are
/// skipped instead of refusing the text.
std::optional<WordSpec> wordSpec(std::string_view raw, bool asSound);

}  // namespace plinkwell
