/*
 * Supplies the voice and purpose pairs for each sound type from one constant table. A look-up
 * scans the rows by type name and hands out a reference into the table, so callers share the rows
 * and need no copy. An unknown name gets the first row instead of an error.
 */
#include "reference/trait_engines.h"

namespace plinkwell {
namespace {

// Tone has to stay first, since the fallback returns row 0. Positions inside a row carry meaning:
// in metal, candidate 2 plays steps with purpose hit, and under Variation mid it takes the voice
// pulse but keeps the purpose hit.
const std::array<TraitEngineRow, 6> rows{{
    {"tone",
     {{{"Round chime", "丸いチャイム"},
       {"Snappy pulse", "歯切れのいいパルス"},
       {"Bouncy FM phrase", "跳ねるFMフレーズ"}}},
     {{{"triangle", "select"}, {"pulse", "select"}, {"fm", "power"}}},
     {"sine", "saw", "steps"},
     {{{"sine", "select"}, {"triangle", "select"}, {"fm", "power"}}}},
    {"metal",
     {{{"Hard FM bell", "硬いFMベル"},
       {"Thin metallic tail", "薄い金属の残響"},
       {"Crushed chip metal", "砕けるチップ金属音"}}},
     {{{"fm", "hit"}, {"metal", "glitch"}, {"steps", "hit"}}},
     {"metal", "fm", "pulse"},
     {{{"noise", "hit"}, {"metal", "select"}, {"fm", "power"}}}},
    {"grit",
     {{{"Coarse burst", "粒の粗い破裂音"},
       {"Deep punch", "低く太いヒット"},
       {"Crackling noise burst", "弾けるノイズバースト"}}},
     {{{"noise", "boom"}, {"sine", "hit"}, {"steps", "glitch"}}},
     {"steps", "triangle", "noise"},
     {{{"noise", "hit"}, {"steps", "glitch"}, {"noise", "boom"}}}},
    {"air",
     {{{"Short breathy sweep", "短い息のようなスイープ"},
       {"Wavering chip tone", "うねるチップ風"},
       {"Fine-grained release", "粒の細かい放出音"}}},
     {{{"noise", "jump"}, {"fm", "jump"}, {"saw", "glitch"}}},
     {"saw", "triangle", "noise"},
     {{{"noise", "jump"}, {"fm", "jump"}, {"saw", "glitch"}}}},
    {"impact",
     {{{"Sinking bass", "沈み込む低音"}, {"Heavy attack", "ゴツいアタック"}, {"Deep burst", "低い破裂音"}}},
     {{{"sine", "boom"}, {"triangle", "hit"}, {"noise", "boom"}}},
     {"triangle", "pulse", "noise"},
     {{{"noise", "hit"}, {"sine", "boom"}, {"triangle", "boom"}}}},
    {"mechanic",
     {{{"Chopped pulse train", "刻むパルス列"},
       {"Stuttering gears", "つまずく歯車音"},
       {"Rapid FM hits", "細かいFM連打"}}},
     {{{"pulse", "glitch"}, {"steps", "alert"}, {"fm", "glitch"}}},
     {"steps", "metal", "pulse"},
     {{{"noise", "hit"}, {"pulse", "glitch"}, {"steps", "alert"}}}},
}};

}  // namespace

const std::array<TraitEngineRow, 6>& traitEngineRows() { return rows; }

const TraitEngineRow& traitEngineRow(std::string_view character) {
  // The comparison is exact and case-sensitive, so Metal with a capital reads as tone.
  for (const TraitEngineRow& row : rows)
    if (row.character == character) return row;
  return rows[0];
}

}  // namespace plinkwell
