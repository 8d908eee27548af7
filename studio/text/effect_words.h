// The effect vocabulary: effect keywords and the stock onomatopoeia that stands for them.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/label.h"

namespace plinkwell {

struct EffectRow {
  std::string_view key;
  std::string_view purpose;  ///< the purpose its sounds use
  std::vector<std::string_view> wordsJa;
  std::vector<std::string_view> wordsEn;
  std::vector<std::string_view> readingsJa;  ///< 3 or 6, as many as readingsEn
  std::vector<std::string_view> readingsEn;

  std::span<const std::string_view> words(Lang lang) const { return lang == Lang::ja ? wordsJa : wordsEn; }
  std::span<const std::string_view> readings(Lang lang) const { return lang == Lang::ja ? readingsJa : readingsEn; }
};

/// `effectWords`: the 36 rows in table order.
std::span<const EffectRow> effectWords();

/// The first row whose word list in `lang` holds the typed key (lower-cased, dashes as
/// spaces, trailing ! . ? dropped) or that key without a trailing "sound", "sfx", "音", ….
const EffectRow* effectWord(std::string_view raw, Lang lang);

}  // namespace plinkwell
