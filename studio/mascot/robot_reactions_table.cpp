// The reactions as data, in table order.
#include <array>

#include "mascot/robot_reactions.h"

namespace plinkwell {

// Returns a view of a function-local static that is built once, on the first call. Callers may
// therefore use it during their own start-up, and the span and the keys, faces and lines reached
// through it stay usable until the program ends.
std::span<const RobotReaction> robotReactions() {
  // A row's position is part of its meaning: "bob" is 0, "extra-ruler" 24 and "extra-trophy" 47.
  // Inserting, removing or swapping rows shifts those positions and also changes what a deck seed
  // deals, since the deck is shuffled from table order. A row without a fourth value takes the
  // default of 2250 ms, as "bob" does, while "smoke" sets 2600. When a row is appended, the array
  // size must grow with it, as must the 48 in the "sightingsCrown" text and in the tests.
  static const std::array<RobotReaction, 48> reactions{{
      {"bob", "smug", {"I WILL NOT BE TAKING QUESTIONS.", "異論ハ受ケ付ケマセン。"}},
      {"sway", "wink", {"THAT WAS ON PURPOSE. MOSTLY.", "狙イ通リデス。ダイタイ。"}},
      {"smoke", "panic", {"THE SMOKE IS A FEATURE.", "ケムリハ仕様デス。"}, 2600},
      {"sparks", "dizzy", {"SPARKS MEAN I AM THINKING HARD.", "火花ハ熟考ノ証デス。"}},
      {"nod", "smug", {"YES. I AGREE WITH MYSELF.", "ハイ。私ハ私ニ賛成デス。"}, 1900},
      {"stare", "blank", {"PROCESSING. PLEASE ENJOY THE SILENCE.", "処理中デス。沈黙ヲオ楽シミクダサイ。"}, 2800},
      {"wobble", "dizzy", {"MY GYROSCOPE IS ON HOLIDAY.", "ジャイロハ休暇中デス。"}},
      {"duck", "panic", {"THAT ONE CAME OUT LOUDER THAN PLANNED.", "予定ヨリ大キナ音ガ出マシタ。"}, 1800},
      {"wink", "wink", {"THIS STAYS BETWEEN US.", "ココダケノ話デス。"}, 1700},
      {"yawn", "sleep", {"FULL EFFORT. POWER-SAVING MODE.", "省エネデ全力デス。"}, 3200},
      {"stomp", "angry", {"THE WORDS STARTED IT.", "先ニ仕掛ケタノハ言葉ノ方デス。"}},
      {"hop", "smug", {"NAILED IT. PROBABLY.", "決マリマシタ。タブン。"}, 1900},
      {"coffee",
       "sleep",
       {"RUNNING ON COFFEE. I CANNOT DRINK COFFEE.", "コーヒーデ動イテイマス。飲メマセンガ。"},
       2800},
      {"floppy", "panic", {"SAVING TO FLOPPY. PLEASE WAIT TEN YEARS.", "フロッピーニ保存中。十年オ待チクダサイ。"}},
      {"freeze",
       "dizzy",
       {"BRIEF FREEZE. NOTHING WAS LOST. I THINK.", "一瞬固マリマシタ。何モ失ッテイマセン。タブン。"},
       1700},
      {"search", "blank", {"SEARCHING FOR THE MEANING. STILL SEARCHING.", "意味ヲ検索中デス。マダ検索中デス。"}, 2600},
      {"print", "smug", {"I PRINTED A CERTIFICATE OF ACCURACY.", "正確サノ証明書ヲ印刷シマシタ。"}, 2400},
      {"umbrella", "blank", {"IN CASE IT RAINS SOUNDS.", "音ガ降ッテキテモ大丈夫デス。"}},
      {"radio", "dizzy", {"I TUNED TO THE WRONG STATION ON PURPOSE.", "ワザト違ウ局ニ合ワセマシタ。"}, 2600},
      {"flag", "wink", {"I HAVE CLAIMED THESE SOUNDS.", "コノ音ハ私ノ領土デス。"}},
      {"repair", "angry", {"FIXED. THE TOOL WAS A HAMMER.", "修理完了。道具ハ金槌デシタ。"}, 2400},
      {"spring", "panic", {"A SPRING CAME OUT. IT WAS NOT NEEDED.", "バネガ出マシタ。不要ナ部品デス。"}, 1800},
      {"label",
       "wink",
       {"I PUT A “CORRECT” STICKER ON IT. NOW IT IS CORRECT.", "「正解」ノシールヲ貼リマシタ。コレデ正解デス。"},
       2600},
      {"tiptoe", "panic", {"I WILL LEAVE QUIETLY. VERY QUIETLY.", "静カニ退散シマス。トテモ静カニ。"}, 2600},
      {"extra-ruler", "smug", {"MEASURED TWICE. GUESSED ONCE.", "二度測ッテ、一度デ当テズッポウデス。"}},
      {"extra-magnifier", "blank", {"ZOOMED IN. STILL NO IDEA.", "拡大シマシタ。ヤハリ分カリマセン。"}},
      {"extra-calculator",
       "angry",
       {"THE NUMBERS DISAGREE WITH ME. THE NUMBERS ARE WRONG.", "数字ガ私ニ反対デス。数字ノ間違イデス。"},
       2600},
      {"extra-teapot", "wink", {"TEA BREAK. THE SOUNDS CAN STEEP.", "休憩デス。音ハ蒸ラシテオキマス。"}, 2800},
      {"extra-wateringcan",
       "blank",
       {"I WATERED THE SOUNDS. THEY MAY GROW.", "音ニ水ヲヤリマシタ。育ツカモシレマセン。"},
       2600},
      {"extra-crown", "smug", {"BOW BEFORE THE KING OF GUESSES.", "当テズッポウノ王ニ敬礼シテクダサイ。"}},
      {"extra-medal", "wink", {"FIRST PRIZE. AWARDED BY ME.", "自己採点、一等賞デス。採点者モ私デス。"}},
      {"extra-magnet", "panic", {"THE MAGNET PICKED THESE. NOT ME.", "選ンダノハ磁石デス。私デハアリマセン。"}},
      {"extra-balloon", "dizzy", {"FLOATING AWAY FROM THE TOPIC.", "話題カラ浮遊中デス。"}, 2800},
      {"extra-telescope",
       "blank",
       {"THE MEANING IS FAR AWAY. VERY FAR.", "意味ハ遠クニアリマス。トテモ遠クニ。"},
       2600},
      {"extra-crystalball",
       "dizzy",
       {"I FORESAW THIS. I FORESEE NOTHING ELSE.", "コレハ予言通リデス。ソレ以外ハ見エマセン。"},
       2800},
      {"extra-fishing",
       "panic",
       {"I CAUGHT THREE SOUNDS. ONE IS A BOOT.", "音ガ三ツ釣レマシタ。一ツハ長靴デス。"},
       2800},
      {"extra-kite", "smug", {"HIGH CONCEPT. LOW ACCURACY.", "発想ハ高ク、精度ハ低クデス。"}, 2800},
      {"extra-compass", "dizzy", {"NORTH IS WHEREVER I POINT.", "私ガ指ス方ガ北デス。"}},
      {"extra-accordion", "smug", {"ONE SQUEEZE OF GENIUS.", "天才ヲ一絞リシマシタ。"}, 2400},
      {"extra-hourglass", "sleep", {"I TOOK MY TIME. ALL OF IT.", "時間ヲカケマシタ。全部カケマシタ。"}, 3200},
      {"extra-gong", "panic", {"THAT GONG WAS NOT IN THE PLAN.", "アノ銅鑼ハ予定外デス。"}, 1900},
      {"extra-suitcase", "wink", {"I PACKED THREE SOUNDS FOR YOUR TRIP.", "旅行用ニ音ヲ三ツ詰メマシタ。"}},
      {"extra-binoculars", "blank", {"I SEE IT. I DO NOT KNOW WHAT IT IS.", "見エマス。何カハ分カリマセン。"}, 2600},
      {"extra-eraser", "angry", {"I ERASED THE MISTAKE. ALSO THE REST.", "間違イヲ消シマシタ。残リモ消シマシタ。"}},
      {"extra-roller",
       "smug",
       {"I SMOOTHED OUT EVERY DETAIL. AND THE MEANING.", "細部ヲ平ラニシマシタ。意味モ平ラデス。"}},
      {"extra-stapler",
       "angry",
       {"I STAPLED THE WORDS TOGETHER. THEY RESIST.", "言葉ヲホチキスデ留メマシタ。抵抗シテイマス。"}},
      {"extra-abacus",
       "blank",
       {"THE BEADS SAY THREE. I TRUST THE BEADS.", "ソロバンハ三ト言ッテイマス。信ジマス。"},
       2400},
      {"extra-trophy", "smug", {"ANOTHER FIRST PLACE IN MISSING THE POINT.", "今日モ見当違イ部門、優勝デス。"}},
  }};
  // The array converts to a span without copying a row, so each call after the first is cheap.
  return reactions;
}

// Compares keys one by one from the front, so "smoke" is found at 2 after two misses. The match is
// exact and case-sensitive. Keys have to be unique, because a second row with the same key could
// never be found. Position 0 is a valid answer ("bob"), so callers must test whether the optional
// holds a value, not whether the number is nonzero.
std::optional<size_t> robotReactionIndex(std::string_view key) {
  const auto all = robotReactions();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].key == key) return i;
  // An empty key ends up here as well, since no row has one, and so does a bare "extra-", because
  // a prefix is not a match.
  return std::nullopt;
}

}  // namespace plinkwell
