/*
 * Finds the first vocabulary row for a typed text by folding it to a key, making a second key
 * without its closing suffix, and comparing each word with both as UTF-8.
 */
#include <array>

#include "text/effect_words.h"
#include "text/text_chars.h"

namespace plinkwell {
namespace {

// Beside the ASCII marks this takes the ideographic full stop and the full-width ! and ?.
bool isClosingMark(char32_t c) {
  return c == U'!' || c == U'.' || c == U'?' || c == 0x3002 || c == 0xFF01 || c == 0xFF1F;
}

std::u32string effectKey(std::string_view raw) { return lookupKey(typedText(raw), isClosingMark); }

std::u32string_view withoutSuffix(std::u32string_view key, Lang lang) {
  // The first match wins, so longer endings stand before the shorter ones they contain: "の効果音" has
  // to go whole, not just its "音".
  static constexpr std::array<std::u32string_view, 4> ja{U"の効果音", U"の音", U"効果音", U"音"};
  static constexpr std::array<std::u32string_view, 5> en{U" sound effects", U" sound effect", U" sounds", U" sound",
                                                         U" sfx"};
  const auto strip = [&](auto& list) {
    for (std::u32string_view s : list) {
      if (key.size() >= s.size() && key.substr(key.size() - s.size()) == s) return key.substr(0, key.size() - s.size());
    }
    return key;
  };
  return lang == Lang::ja ? strip(ja) : strip(en);
}

}  // namespace

const EffectRow* effectWord(std::string_view raw, Lang lang) {
  const std::u32string key = effectKey(raw);
  if (key.empty()) return nullptr;
  const std::string keyText = encodeUtf8(key);
  const std::string test = encodeUtf8(withoutSuffix(key, lang));
  for (const EffectRow& row : effectWords()) {
    for (std::string_view word : row.words(lang)) {
      if (word == keyText || word == test) return &row;
    }
  }
  return nullptr;
}

}  // namespace plinkwell
