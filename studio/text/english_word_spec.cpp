// englishWordSpec: English onomatopoeia ("tick tick… CLANG!") into sound tokens.
#include <vector>

#include "text/text_chars.h"
#include "text/word_spec.h"
#include "text/word_tables.h"

namespace plinkwell {
namespace {

// Compiled on first use and kept in the order of englishSounds(), so an index found here is also
// the row's index there.
const std::vector<TextPattern>& soundPatterns() {
  static const std::vector<TextPattern> patterns = [] {
    std::vector<TextPattern> out;
    for (const EnglishSound& row : englishSounds()) out.emplace_back(row.pattern);
    return out;
  }();
  return patterns;
}

const std::vector<TextPattern>& intentPatterns() {
  static const std::vector<TextPattern> patterns = [] {
    std::vector<TextPattern> out;
    for (const EnglishIntent& row : englishIntents()) out.emplace_back(row.pattern);
    return out;
  }();
  return patterns;
}

bool hasKana(std::u32string_view text) {
  for (char32_t c : text) {
    // Spans hiragana and the katakana letters; the long mark 0x30FC lies outside.
    if (c >= 0x3041 && c <= 0x30FA) return true;
  }
  return false;
}

bool isEnglishClosingMark(char32_t c) { return c == U'!' || c == U'.' || c == U'?'; }

std::u32string intentKey(std::u32string_view label) { return lookupKey(label, isEnglishClosingMark); }

// Copies the stretches between matches, which relies on findAll giving them in ascending order
// without overlap.
std::u32string replaceAll(std::u32string_view text, const TextPattern& pattern, std::u32string_view with) {
  std::u32string out;
  size_t at = 0;
  for (const TextMatch& m : pattern.findAll(text)) {
    out.append(text.substr(at, m.start - at));
    out.append(with);
    at = m.end;
  }
  out.append(text.substr(at));
  return out;
}

// The two spellings that the sound rows would otherwise read as two words or none.
std::u32string joinedSpellings(std::u32string_view text) {
  static const TextPattern tickTock("\\btick-?tock\\b", true);
  static const TextPattern kaChing("\\bka[ -]ching\\b", true);
  return replaceAll(replaceAll(text, tickTock, U"tick tock"), kaChing, U"ching");
}

bool isStretchLetter(char32_t c) {
  switch (c) {
    case U'a':
    case U'e':
    case U'i':
    case U'o':
    case U'u':
    case U'r':
    case U'z':
    case U's':
    case U'h':
      return true;
    default:
      return false;
  }
}

// Cuts a run of three or more stretch letters to two: "boooom" becomes "boom", while "hmmm" stays
// as it is because m is not a stretch letter.
std::u32string shortForm(std::u32string_view word) {
  std::u32string out;
  size_t i = 0;
  while (i < word.size()) {
    size_t j = i;
    while (j < word.size() && word[j] == word[i]) ++j;
    const size_t run = j - i;
    out.append(isStretchLetter(word[i]) && run >= 3 ? 2 : run, word[i]);
    i = j;
  }
  return out;
}

// True for an empty word as well; the caller tests the length itself.
bool allCapitals(std::u32string_view word) {
  for (char32_t c : word) {
    if (c < U'A' || c > U'Z') return false;
  }
  return true;
}

}  // namespace

// Reads the text from left to right into tokens. Dots, commas and arrows leave a gap or bend that
// the next word takes up, and the type of the first word decides the flags and, without an intent,
// the kind. Empty text, kana, an unknown word or a text without words gives nullopt.
std::optional<WordSpec> englishWordSpec(std::string_view raw, bool asSound) {
  const std::u32string label = typedText(raw);
  if (label.empty() || hasKana(label)) return std::nullopt;

  std::string_view purpose;
  std::u32string source = label;
  // A whole label that matches an intent is replaced by that row's sound text, which is then read
  // like typed text. The row also fixes the kind, while spec.label keeps what was typed.
  if (!asSound) {
    const std::u32string key = intentKey(label);
    const auto& patterns = intentPatterns();
    for (size_t i = 0; i < patterns.size(); ++i) {
      if (patterns[i].matchesWhole(key)) {
        purpose = englishIntents()[i].purpose;
        source = decodeUtf8(englishIntents()[i].sound);
        break;
      }
    }
  }
  const std::u32string text = joinedSpellings(source);

  WordSpec spec;
  std::vector<SoundType> types;
  double gap = 0;
  double pendingBend = 0;
  const auto& sounds = englishSounds();
  const auto& patterns = soundPatterns();

  size_t i = 0;
  // Reading stops at the token limit, so an unknown word after it no longer spoils the text.
  while (i < text.size() && spec.tokens.size() < wordTokenLimit) {
    const char32_t c = text[i];
    if (isAsciiLetter(c)) {
      size_t j = i;
      while (j < text.size() && isAsciiLetter(text[j])) ++j;
      const std::u32string_view typed(text.data() + i, j - i);
      i = j;
      const std::u32string word = lowered(typed);
      const std::u32string brief = shortForm(word);
      // Both spellings are tried on a row before the next row, so table order decides between
      // them.
      size_t row = 0;
      while (row < sounds.size() && !patterns[row].matchesWhole(word) && !patterns[row].matchesWhole(brief)) ++row;
      if (row == sounds.size()) return std::nullopt;  // one unknown word spoils the whole text
      const EnglishSound& sound = sounds[row];
      WordToken t;
      t.ch = std::string(sound.letter);
      t.gap = gap;
      const double removed = static_cast<double>(word.size() - brief.size());
      // Each letter cut adds 0.18: "boooom" loses two and gains 0.36. The cap of 1.3 takes effect
      // from eight letters.
      t.stretch = sound.base + std::min(1.3, 0.18 * removed);
      // A waiting arrow wins over the bend a spring sound has by itself.
      t.bend = pendingBend != 0 ? pendingBend : sound.type == SoundType::spring ? 13 : 0;
      if (sound.type == SoundType::air) t.glide = "ュ";
      t.nasal = sound.type == SoundType::impact || sound.type == SoundType::metal;
      t.click = sound.type == SoundType::click;
      // A single capital letter does not count as shouting.
      t.accent = typed.size() > 1 && allCapitals(typed);
      t.weight = t.accent || sound.type == SoundType::impact || sound.type == SoundType::metal ? "heavy" : "light";
      spec.tokens.push_back(std::move(t));
      types.push_back(sound.type);
      gap = 0;
      pendingBend = 0;
      continue;
    }
    if (c == U'.') {
      size_t j = i;
      while (j < text.size() && text[j] == U'.') ++j;
      // A run of dots counts once: one dot adds 0.8, two or more add 2.4. With a comma after "..."
      // the gap reaches its cap of 3.2.
      gap = std::min(3.2, gap + (j - i >= 2 ? 2.4 : 0.8));
      i = j;
      continue;
    }
    ++i;
    if (isAsciiDigit(c) || c == U'_' || isJsSpace(c)) continue;
    if (c == U'↑' || c == U'↓') {
      const double bend = c == U'↑' ? 12 : -12;
      // An arrow bends the word before it unless a gap has come between. Spaces make no gap, so in
      // "tick ↑tock" it is "tick" that bends; before the first word or after a comma the arrow
      // waits for the next word.
      if (!spec.tokens.empty() && gap == 0) {
        spec.tokens.back().bend = bend;
      } else {
        pendingBend = bend;
      }
    } else if (c == U'!') {
      // A mark before the first word has nothing to act on and is ignored.
      if (!spec.tokens.empty()) {
        WordToken& last = spec.tokens.back();
        last.accent = true;
        last.cut = true;
        last.weight = "heavy";
      }
    } else if (c == 0x2026) {
      gap = std::min(3.2, gap + 2.4);
    } else if (c == U',' || c == U';' || c == 0xB7) {
      gap = std::min(3.2, gap + 0.8);
    }
  }
  if (spec.tokens.empty()) return std::nullopt;

  // Safe to read, as types grows together with tokens and an empty list has returned above.
  const SoundType first = types.front();
  spec.label = encodeUtf8(label);
  spec.source = encodeUtf8(source);
  spec.heavy = first == SoundType::impact || first == SoundType::metal || first == SoundType::noise;
  spec.metallic = first == SoundType::click;
  spec.wind = first == SoundType::air;
  spec.high = first == SoundType::tone && spec.tokens.front().ch == "ピ";
  if (!purpose.empty()) {
    spec.kind = std::string(purpose);
  } else {
    switch (first) {
      case SoundType::impact:
        spec.kind = "boom";
        break;
      case SoundType::metal:
        spec.kind = "hit";
        break;
      case SoundType::click:
        spec.kind = "cursor";
        break;
      case SoundType::noise:
        spec.kind = "glitch";
        break;
      case SoundType::air:
        spec.kind = "dash";
        break;
      case SoundType::spring:
        spec.kind = "jump";
        break;
      case SoundType::tone:
        spec.kind = spec.high ? "select" : "jump";
        break;
    }
  }
  spec.stop = spec.tokens.back().cut;
  bool heavy = false, light = false;
  // The conditional picks which flag to set, so "tick CLANG" sets both and counts as mixed.
  for (const WordToken& t : spec.tokens) (t.weight == "heavy" ? heavy : light) = true;
  spec.mixed = heavy && light;
  return spec;
}

}  // namespace plinkwell
