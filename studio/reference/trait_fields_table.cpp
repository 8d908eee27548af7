// The trait selectors and their status-line words, in display order.
#include <array>

#include "reference/traits.h"

namespace plinkwell {
namespace {

// Each value here needs a row of the same name in the engine table; without one it would pass
// validation and then design as tone. The captions double as the status-line words of the type.
constexpr std::array<TraitOption, 6> characterOptions{{
    {"tone", {"Tonal", "音程感あり"}},
    {"metal", {"Metallic", "金属的"}},
    {"grit", {"Rough noise", "ざらつくノイズ"}},
    {"air", {"Air / Sweep", "空気感・スイープ"}},
    {"impact", {"Bass / Impact", "低音・打撃"}},
    {"mechanic", {"Machine / Repeated Hits", "機械的・連打"}},
}};
// The designs test snap and swell by name and treat any other value as normal, so a new option
// here would sound like normal until they learn it.
constexpr std::array<TraitOption, 3> attackOptions{{
    {"snap", {"Sharp", "鋭い"}},
    {"normal", {"Normal", "標準"}},
    {"swell", {"Slow", "ゆっくり"}},
}};
constexpr std::array<TraitOption, 3> tailOptions{{
    {"short", {"Short", "短い"}},
    {"mid", {"Medium", "中くらい"}},
    {"long", {"Long", "長い"}},
}};
constexpr std::array<TraitOption, 3> rhythmOptions{{
    {"solo", {"Single", "単発"}},
    {"few", {"A few", "少なめ"}},
    {"many", {"Rapid", "連打"}},
}};
constexpr std::array<TraitOption, 3> directionOptions{{
    {"up", {"Rising", "上がる"}},
    {"flat", {"Mostly steady", "動きが小さい"}},
    {"down", {"Falling", "下がる"}},
}};
constexpr std::array<TraitOption, 3> brightOptions{{
    {"bright", {"Bright", "明るめ"}},
    {"mid", {"Mid-focused", "中域寄り"}},
    {"dark", {"Low-heavy", "低域寄り"}},
}};
// Both mid and none shift the pitch by 0 in traitPatch, yet they stay separate values in the
// record.
constexpr std::array<TraitOption, 4> regOptions{{
    {"low", {"Low", "低め"}},
    {"mid", {"Medium", "中くらい"}},
    {"high", {"High", "高め"}},
    {"none", {"Unspecified", "指定なし"}},
}};
constexpr std::array<TraitOption, 3> sizeOptions{{
    {"short", {"Short", "短め"}},
    {"mid", {"Medium", "中くらい"}},
    {"long", {"Long", "長め"}},
}};

// The member pointers let validation, JSON and list parsing reach a field by name without a branch
// for each. traits.cpp looks up these names and dereferences the result, so a renamed field has to
// be renamed in its recordOrder too.
const std::array<TraitField, 8> fields{{
    {"character", {"Type", "タイプ"}, characterOptions, &Traits::character},
    {"attack", {"Attack", "立ち上がり"}, attackOptions, &Traits::attack},
    {"tail", {"Tail", "余韻"}, tailOptions, &Traits::tail},
    {"rhythm", {"Events", "発音"}, rhythmOptions, &Traits::rhythm},
    {"direction", {"Pitch motion", "音程の動き"}, directionOptions, &Traits::direction},
    {"bright", {"Brightness", "明るさ"}, brightOptions, &Traits::bright},
    {"reg", {"Pitch", "高さ"}, regOptions, &Traits::reg},
    {"size", {"Overall duration", "全体の長さ"}, sizeOptions, &Traits::size},
}};

// Field and value are matched together because values repeat: mid reads Mid-focused under bright
// but Medium tail under tail.
struct TraitWordRow {
  std::string_view field;
  std::string_view value;
  Label word;
};

// The character words are the Type captions; reg has no words.
constexpr std::array<TraitWordRow, 18> words{{
    {"bright", "bright", {"Bright", "明るめ"}},
    {"bright", "dark", {"Low-heavy", "低域寄り"}},
    {"bright", "mid", {"Mid-focused", "中域寄り"}},
    {"direction", "up", {"Tends upward", "上がる傾向"}},
    {"direction", "down", {"Tends downward", "下がる傾向"}},
    {"direction", "flat", {"Little pitch movement", "高さの動きが小さい"}},
    {"rhythm", "solo", {"Mostly single hit", "単発寄り"}},
    {"rhythm", "few", {"Multiple events", "複数発音"}},
    {"rhythm", "many", {"Rapid repetition", "連打寄り"}},
    {"attack", "snap", {"Sharp attack", "鋭い立ち上がり"}},
    {"attack", "normal", {"Medium attack", "中間の立ち上がり"}},
    {"attack", "swell", {"Slow attack", "ゆっくり立ち上がる"}},
    {"tail", "short", {"Short tail", "短い余韻"}},
    {"tail", "mid", {"Medium tail", "中くらいの余韻"}},
    {"tail", "long", {"Long tail", "長い余韻"}},
    {"size", "short", {"Short", "短め"}},
    {"size", "mid", {"Medium", "中くらい"}},
    {"size", "long", {"Long", "長め"}},
}};

// traitLooseness holds the same numbers 0, 0.55 and 1 for the designs, so the two have to change
// together.
constexpr std::array<TraitVariation, 3> variations{{
    {"high", {"Follow the selected traits", "指定した特徴を反映"}, 0},
    {"mid", {"Vary the timbre more", "音色を大きく変える"}, 0.55},
    {"low", {"Keep the sound type only", "タイプ以外はおまかせ"}, 1},
}};

}  // namespace

std::span<const TraitField> traitFields() { return fields; }

std::span<const TraitVariation> traitVariations() { return variations; }

std::string_view traitWord(std::string_view field, std::string_view value, Lang lang) {
  // Type words come from the selector options, so this branch returns in either case and never
  // falls through to the word rows.
  if (field == "character") {
    for (const TraitOption& o : characterOptions)
      if (o.value == value) return o.label(lang);
    return {};
  }
  for (const TraitWordRow& row : words)
    if (row.field == field && row.value == value) return row.word(lang);
  return {};
}

}  // namespace plinkwell
