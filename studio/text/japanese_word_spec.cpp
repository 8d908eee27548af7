// wordSpec: Japanese kana onomatopoeia ("カチカチ…ガンッ") into sound tokens.
#include <algorithm>
#include <vector>

#include "text/text_chars.h"
#include "text/word_spec.h"
#include "text/word_tables.h"

namespace plinkwell {
namespace {

// Reads kana one character at a time into sound tokens, then derives word-level traits and a kind
// from them. A plain kana opens a token; marks, small kana and ン mostly alter the token before,
// while pauses and early bends are saved up for the next one. Words found in the hint table are
// replaced by the hint's kana before parsing.
bool isKanji(char32_t c) { return (c >= 0x4E00 && c <= 0x9FAF) || c == U'々'; }

// Searching for an empty string succeeds at position 0, so without the first test an empty hint
// word would match every label.
bool contains(std::u32string_view text, std::u32string_view word) {
  return !word.empty() && text.find(word) != std::u32string_view::npos;
}

// The first match in table order wins, even inside a longer word, so the order of the hints
// matters.
const WordHint* findHint(std::u32string_view label) {
  for (const WordHint& hint : wordHints()) {
    for (std::string_view w : hint.words) {
      if (contains(label, decodeUtf8(w))) return &hint;
    }
  }
  return nullptr;
}

bool oneOf(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

constexpr std::u32string_view voiced = U"ガギグゲゴダヂヅデドバビブベボザジズゼゾ";
constexpr std::u32string_view smallKana = U"ァィゥェォャュョヮ";

}  // namespace

std::optional<WordSpec> wordSpec(std::string_view raw, bool asSound) {
  const std::u32string label = typedText(raw);
  if (label.empty()) return std::nullopt;
  const WordHint* hint = asSound ? nullptr : findHint(label);
  // Kanji carry no reading here, so without a hint they are refused. With asSound they get through
  // and the loop passes over them.
  if (!asSound && !hint && std::any_of(label.begin(), label.end(), isKanji)) return std::nullopt;

  const std::u32string source = hint ? decodeUtf8(hint->kana) : label;
  std::u32string text = source;
  for (char32_t& c : text) {
    // Hiragana lie 0x60 below their katakana: か U+304B becomes カ U+30AB. The branches below test
    // for katakana only.
    if (c >= 0x3041 && c <= 0x3096) c += 0x60;
  }

  WordSpec spec;
  double gap = 0;
  bool stop = false;
  double pendingBend = 0;
  for (char32_t c : text) {
    // Once the limit is reached, marks that follow the last token are dropped too.
    if (spec.tokens.size() >= wordTokenLimit) break;
    WordToken* last = spec.tokens.empty() ? nullptr : &spec.tokens.back();
    if (c == U'↑' || c == U'↓') {
      const double bend = c == U'↑' ? 12 : -12;
      // An arrow right after a kana bends that kana; at the start or after a pause it waits for
      // the next one.
      if (last && gap == 0) {
        last->bend = bend;
      } else {
        pendingBend = bend;
      }
    } else if (c == U'ー') {
      if (last) last->stretch += 0.68;
    } else if (c == U'ッ') {
      if (last) last->cut = true;
      gap += 0.45;
      // The next token clears this, so it stays true only when ッ follows the last token, as in
      // ガンッ.
      stop = true;
    } else if (c == U'!') {
      if (last) last->accent = true;
    } else if (c == U'.' || c == 0x2026) {
      gap = std::min(3.2, gap + (c == U'.' ? 0.78 : 2.4));
    } else if (c == U'ン') {
      if (last) {
        last->stretch += 0.38;
        last->nasal = true;
      }
    } else if (oneOf(c, smallKana)) {
      if (last) {
        last->glide.clear();
        appendUtf8(last->glide, c);
      }
    } else if (c < 0x30A2 || c > 0x30FA) {
      if (c == U' ' || c == U'、' || c == U'・' || c == U',') gap += 0.32;
    } else if (c == U'チ' && last && gap == 0 && oneOf(decodeUtf8(last->ch).front(), U"カガパバピ")) {
      last->click = true;
    } else {
      WordToken t;
      appendUtf8(t.ch, c);
      t.gap = gap;
      t.bend = pendingBend;
      spec.tokens.push_back(std::move(t));
      gap = 0;
      stop = false;
      pendingBend = 0;
    }
  }
  if (spec.tokens.empty()) return std::nullopt;

  const char32_t first = decodeUtf8(spec.tokens.front().ch).front();
  const auto anyToken = [&](auto test) { return std::any_of(spec.tokens.begin(), spec.tokens.end(), test); };
  spec.label = encodeUtf8(label);
  spec.source = encodeUtf8(source);
  spec.metallic = oneOf(first, U"カキクケコタチツテトサシスセソ");
  spec.heavy = oneOf(first, voiced);
  spec.high = oneOf(first, U"イキシチニヒミリピビ");
  spec.wind = oneOf(first, U"ハヒフヘホスシュ") &&
              anyToken([](const WordToken& t) { return t.stretch > 1.4 || !t.glide.empty(); });
  // Order decides, because the sets overlap: シュッ is both wind and metallic, and becomes "jump"
  // because wind is tested first.
  if (hint) {
    spec.kind = std::string(hint->purpose);
  } else if (spec.heavy) {
    spec.kind = anyToken([](const WordToken& t) { return t.stretch > 1.5; }) ? "boom" : "hit";
  } else if (spec.wind) {
    spec.kind = "jump";
  } else if (spec.metallic) {
    spec.kind = "select";
  } else if (spec.high) {
    spec.kind = "coin";
  } else {
    spec.kind = "jump";
  }
  bool heavy = false, light = false;
  for (WordToken& t : spec.tokens) {
    const bool isHeavy = oneOf(decodeUtf8(t.ch).front(), voiced) || t.accent;
    t.weight = isHeavy ? "heavy" : "light";
    (isHeavy ? heavy : light) = true;
  }
  spec.mixed = heavy && light;
  spec.stop = stop;
  return spec;
}

}  // namespace plinkwell
