// `moodRecipes`, `moodNew`, `moodRetroUneasy`, `moodNeighbors` and `moodStyles`.
#include <utility>

#include "text/mood.h"

namespace plinkwell {
namespace {

// Links moods to the sounds they can play. Main moods own labelled recipes; the others name forms
// only, and moodRecipesOf looks up the owner to borrow its label. chooseMoodRecipes draws on these
// lookups to fill its deck, adding the neighbours' recipes after those of the moods themselves.
// Ids and form names are plain strings that must agree with the mood and form tables, as the
// compiler does not check them.
struct MainRecipes {
  std::string_view mood;
  std::array<MoodRecipe, 3> recipes;
};

// Both orders matter. The first row serves as the fallback in moodRecipesOf, and with several
// moods chooseMoodRecipes takes the first recipe of the first mood, the second of the second and
// so on. No form appears twice here, which gives each borrowed form a single owner.
std::span<const MainRecipes> moodRecipes() {
  static const std::vector<MainRecipes> rows{
      {"uneasy",
       {{{{"Low detuned pair", "ずれる低い2音"}, "lowSteps"},
         {{"Broken downward slide", "途切れる下降音"}, "crackedSlide"},
         {{"Thin wavering resonance", "うなる薄い響き"}, "shiver"}}}},
      {"nostalgic",
       {{{{"Console-style startup pair", "ゲーム機風の起動2音"}, "startup"},
         {{"Short rising 8-bit arpeggio", "短い8bitの上昇音"}, "arcadeArp"},
         {{"Distant bell", "遠くで鳴るベル"}, "oldBell"}}}},
      {"cute",
       {{{{"Round little hop", "丸く弾む音"}, "hop"},
         {{"Quick bright answer", "短く返す高音"}, "wink"},
         {{"Four little bubbles", "泡のような4音"}, "bubbles"}}}},
      {"calm",
       {{{{"Breathy sustained tone", "息のように伸びる音"}, "breathe"},
         {{"Warm two-note phrase", "穏やかな2音"}, "warmPair"},
         {{"Overlapping drifting sustain", "重なって漂う余韻"}, "drift"}}}},
      {"mystery",
       {{{{"Shadowy bell", "陰のあるベル"}, "distantChime"},
         {{"Slow-emerging sound", "静かに現れる響き"}, "fadeIn"},
         {{"Three distant signals", "遠くから届く3つの合図"}, "hiddenSignal"}}}},
      {"heroic",
       {{{{"Three-note fanfare", "3音のファンファーレ"}, "fanfare"},
         {{"Layered rising chord", "重なって上がる和音"}, "risingChord"},
         {{"Impact into a victory cue", "打撃から勝利の合図"}, "victoryKick"}}}},
      {"upbeat",
       {{{{"Accelerating ticks", "加速する刻み"}, "racingTicks"},
         {{"Fast climbing slide", "一気に駆け上がる音"}, "leap"},
         {{"Syncopated bouncing pulse", "裏拍で跳ねるパルス"}, "skip"}}}},
      {"wistful",
       {{{{"Soft falling pair", "小さく落ちる2音"}, "fallingPair"},
         {{"A single fading tone", "消えかける単音"}, "lonelyTone"},
         {{"Three fading plucks", "遠のく弦の3音"}, "fadedArp"}}}},
      {"spooky",
       {{{{"Low creeping drone", "低くうごめく持続音"}, "basement"},
         {{"Echo with a trace of noise", "ノイズを引く反響"}, "ghostEcho"},
         {{"A sudden sound after a gap", "間を置いて飛び出す音"}, "startled"}}}},
      {"bright",
       {{{{"Layered high sparkles", "高音の粒が重なる音"}, "glitter"},
         {{"One bright bell", "明るいベル1音"}, "littleBell"},
         {{"Two spreading bright tones", "光が広がる2音"}, "sunrise"}}}},
      {"heavy",
       {{{{"One short low impact", "低く短い一撃"}, "thump"},
         {{"Two heavy hits", "重い二連打"}, "twinImpact"},
         {{"Three waves of low bass", "3段でうねる低音"}, "rollingBass"}}}},
      {"future",
       {{{{"Morphing teleport sweep", "波形の変わる転送音"}, "shimmerGate"},
         {{"Three mechanical replies", "機械が応答する3音"}, "machineCall"},
         {{"Sharp falling beam-like tone", "鋭く落ちるビーム風"}, "syncBeam"}}}},
  };
  return rows;
}

struct BorrowedForms {
  std::string_view mood;
  std::array<std::string_view, 3> forms;
};

// Warm, for example, borrows warmPair from calm, sunrise from bright and fallingPair from wistful.
// A form renamed in moodRecipes has to be renamed here as well, or the lookup finds no owner.
std::span<const BorrowedForms> moodNew() {
  static constexpr std::array<BorrowedForms, 12> rows{{
      {"warm", {"warmPair", "sunrise", "fallingPair"}},
      {"cold", {"littleBell", "hiddenSignal", "fadeIn"}},
      {"airy", {"drift", "distantChime", "breathe"}},
      {"gritty", {"crackedSlide", "rollingBass", "startled"}},
      {"metallic", {"oldBell", "machineCall", "twinImpact"}},
      {"comic", {"hop", "skip", "leap"}},
      {"dark", {"lonelyTone", "basement", "rollingBass"}},
      {"solemn", {"distantChime", "risingChord", "lonelyTone"}},
      {"urgent", {"racingTicks", "startled", "syncBeam"}},
      {"soft", {"hop", "breathe", "warmPair"}},
      {"wide", {"shimmerGate", "sunrise", "drift"}},
      {"minimal", {"wink", "lonelyTone", "littleBell"}},
  }};
  return rows;
}

struct Neighbors {
  std::string_view mood;
  std::array<std::string_view, 2> near;
};

// The relation runs one way: uneasy lists dark, but dark lists wistful and spooky. The first
// neighbour's recipes enter the deck before the second's. The array size is fixed at 24, so a new
// mood needs a larger count as well as a row.
std::span<const Neighbors> neighborTable() {
  static constexpr std::array<Neighbors, 24> rows{{
      {"uneasy", {"dark", "urgent"}},  {"nostalgic", {"warm", "wistful"}}, {"cute", {"comic", "bright"}},
      {"calm", {"soft", "airy"}},      {"mystery", {"airy", "cold"}},      {"heroic", {"solemn", "bright"}},
      {"upbeat", {"comic", "bright"}}, {"wistful", {"warm", "dark"}},      {"spooky", {"dark", "uneasy"}},
      {"bright", {"airy", "cute"}},    {"heavy", {"gritty", "dark"}},      {"future", {"cold", "metallic"}},
      {"warm", {"calm", "wistful"}},   {"cold", {"mystery", "future"}},    {"airy", {"calm", "mystery"}},
      {"gritty", {"heavy", "uneasy"}}, {"metallic", {"cold", "future"}},   {"comic", {"cute", "upbeat"}},
      {"dark", {"wistful", "spooky"}}, {"solemn", {"mystery", "heroic"}},  {"urgent", {"uneasy", "upbeat"}},
      {"soft", {"calm", "warm"}},      {"wide", {"airy", "mystery"}},      {"minimal", {"calm", "nostalgic"}},
  }};
  return rows;
}

/// The main mood's recipe that owns `form`.
std::optional<MoodRecipe> ownerRecipe(std::string_view form) {
  for (const MainRecipes& row : moodRecipes()) {
    for (const MoodRecipe& r : row.recipes) {
      if (r.form == form) return r;
    }
  }
  return std::nullopt;
}

}  // namespace

std::array<MoodRecipe, 3> moodRecipesOf(std::string_view id) {
  for (const MainRecipes& row : moodRecipes()) {
    if (row.mood == id) return row.recipes;
  }
  for (const BorrowedForms& row : moodNew()) {
    if (row.mood != id) continue;
    std::array<MoodRecipe, 3> out;
    // A form without an owner still plays, but with an empty label, which leaves the candidate's
    // description blank in the plain style.
    for (size_t i = 0; i < 3; ++i) out[i] = ownerRecipe(row.forms[i]).value_or(MoodRecipe{{}, row.forms[i]});
    return out;
  }
  // Not a mood: the first main mood's recipes keep a caller with a stale id making sounds.
  return moodRecipes().front().recipes;
}

// lowSteps is also uneasy's first recipe, but under another label. These recipes enter the deck
// first and repeated forms are skipped, so the wording given here is the one shown. The other two
// forms have no owner in moodRecipes, so this trio is their only way into a deck.
const std::array<MoodRecipe, 3>& moodRetroUneasy() {
  static const std::array<MoodRecipe, 3> recipes{{
      {{"Low 8-bit tones a semitone apart", "半音ずれる低い8bit音"}, "lowSteps"},
      {{"Startup-like pair with a falling end", "起動音のような2音、最後だけ沈む"}, "nostalgiaDrop"},
      {{"Distant bell with a chip-noise tail", "遠いベルに残るチップノイズ"}, "nostalgiaStatic"},
  }};
  return recipes;
}

std::array<std::string_view, 2> moodNeighbors(std::string_view id) {
  for (const Neighbors& row : neighborTable()) {
    if (row.mood == id) return row.near;
  }
  // An unknown mood gets two empty names, which chooseMoodRecipes skips.
  return {};
}

std::span<const Label> moodStyles() {
  // The position is the style number used elsewhere: chooseMoodRecipes cycles through round % 3,
  // moodPatch clamps to 0 to 2 and has a length factor for each. A further style needs changes in
  // all of these places. The empty first label matches the test in moodCandidates that adds a
  // suffix only above 0.
  static constexpr std::array<Label, 3> styles{
      {{"", ""}, {"Gated", "短く切る"}, {"Trailing answer", "追いかける余韻"}}};
  return styles;
}

}  // namespace plinkwell
