// The mascot's texts as data.
#include <array>

#include "mascot/robot_messages.h"

namespace plinkwell {

// The table is a function-local static, built on the first call and kept until the program ends,
// so spans and pointers into it stay valid.
std::span<const RobotMessage> robotMessages() {
  // The size must match the rows: one row too many does not compile, and one too few leaves an
  // entry with an empty key at the end. Some texts repeat numbers fixed elsewhere, such as the 48
  // reactions in "sightingsCrown" and the three sounds of a guess, and must change with them.
  static const std::array<RobotMessage, 33> messages{{
      {"name", {"Raruvazud VQ", "dazizVQ"}},
      {"tag", {"TEXT MISINTERPRETER", "言葉無理やり解釈コンピュータ"}},
      {"mode", {"Junkbot Guess", "ポンコツ解釈"}},
      {"openProfile", {"Open the Raruvazud VQ profile", "dazizVQのプロフィールを開く"}},
      {"generate", {"Make sounds anyway", "無理やり音にする"}},
      {"guessAgain", {"Guess again", "もう一度こじつける"}},
      {"dismiss", {"I didn’t call", "呼んでない"}},
      {"listen", {"Play latest 3", "最新の3案を聴く"}},
      {"pauseAnimation", {"Pause animation", "動きを止める"}},
      {"resumeAnimation", {"Resume animation", "動きを再開"}},
      {"lineNamed", {"YOU CALLED?", "呼ビマシタカ。"}},
      {"lineUnknown", {"UNKNOWN WORDS DETECTED.", "未知ノ言葉ヲ検出シマシタ。"}},
      {"noteNamed",
       {"I heard my name. Leave it to me and I will make three wildly inaccurate sounds.",
        "名前はちゃんと聞こえました。おまかせなら、見当違いな音を3案作ります。"}},
      {"noteUnknown",
       {"No match. Let the robot deliberately get it wrong and make three sounds.",
        "通常の方法では読み取れませんでした。ロボに任せると、見当違いな音を3案作ります。"}},
      {"lineResult", {"I UNDERSTOOD EVERYTHING.", "全テ理解シマシタ。"}},
      {"noteResult", {"Junkbot Guess · 3 sounds ready", "ポンコツ解釈 · 3案できました"}},
      {"guessMessage", {"Three deliberately off-target guesses.", "見当違いな3案を作りました。"}},
      {"guessLog", {"Junkbot Guess: created three sounds.", "ポンコツ解釈：新しい3案を作りました。"}},
      {"lineDepart", {"I SEE…", "ソウデスカ・・・"}},
      {"profileKicker", {"RARUVAZUD VQ / SCRAP FROM THE MANUAL", "dazizVQ / 取扱説明書の切れ端"}},
      {"profileClose", {"Close", "閉じる"}},
      {"sightingsTitle", {"Junkbot Guess sightings", "こじつけ目撃記録"}},
      {"sightingsHelp",
       {"When a short description or mood is not recognized, Raruvazud VQ appears. Use Make sounds anyway or Guess "
        "again to record any new reactions you see.",
        "短い説明や雰囲気が読み取れないと、dazizVQが現れます。「無理やり音にする」か「もう一度こじつける」で、"
        "新しい反応を記録できます。"}},
      {"sightingsCrown", {"All 48 sightings collected", "全48種を目撃"}},
      {"notSpotted", {"Not spotted yet", "未目撃"}},
      {"pauseCaption", {"Ⅱ", "Ⅱ"}},
      {"resumeCaption", {"▶", "▶"}},
      {"pauseMotion", {"Pause robot motion", "ロボの動きを止める"}},
      {"resumeMotion", {"Resume robot motion", "ロボの動きを再開"}},
      {"pauseStroll", {"Pause robot stroll", "おさんぽを止める"}},
      {"resumeStroll", {"Resume robot stroll", "おさんぽを再開"}},
      {"shippingStamp", {"DISPATCH QUEUED", "出荷受付"}},
      {"diceRolling", {"Raruvazud VQ is rolling the dice…", "dazizVQがサイコロを振っています…"}},
  }};
  return messages;
}

// Scans the table for an exact, case-sensitive match and returns the first one. The pointer leads
// into the static table, so the caller must not free it.
const Label* robotMessage(std::string_view key) {
  for (const RobotMessage& m : robotMessages())
    if (m.key == key) return &m.text;
  return nullptr;
}

namespace {

// One place and its two quips, in the order in which they are shown.
struct PlaceQuips {
  std::string_view place;
  std::array<Label, 2> quips;
};

// "word" must stay the last row, because robotQuip falls back to the last row for a place it does
// not find. The order of the others does not matter.
const std::array<PlaceQuips, 5> placeQuips{{
    {"walk",
     {{{"ON PATROL. DEFINITELY NOT LOST.", "巡回中デス。迷子デハアリマセン。"},
       {"ON MY THIRD LAP. I STOPPED COUNTING.", "見回リノ途中デス。三周目カラ数エテイマセン。"}}}},
    {"nap",
     {{{"YOU CALLED? I WAS NOT ASLEEP.", "呼ビマシタカ。寝テイマセン。"},
       {"I WAS WORKING BY EAR. WITH MY EYES CLOSED.", "目ヲ閉ジテ、耳デ作業シテイマシタ。"}}}},
    {"ship",
     {{{"PACKING NOW. CONTENTS: SOUND.", "梱包シマス。中身ハ音デス。"},
       {"CHECKING THE BOX. IT IS NOT A HEPTAGON.", "箱ヲ点検中デス。七角形デハアリマセン。"}}}},
    {"review",
     {{{"I AM LISTENING. REALLY THIS TIME.", "聴イテイマス。今度コソ本当デス。"},
       {"I PROBABLY GOT LEFT AND RIGHT CORRECT.", "ヘッドホンハ左右合ッテイルハズデス。"}}}},
    {"word",
     {{{"I UNDERSTOOD EVERYTHING. EXCEPT MYSELF.", "全テ理解シマシタ。自己紹介以外ハ。"},
       {"I TOOK A WILD GUESS AT MY OWN MANUAL.", "私ノ取扱説明書モ、無理ヤリ解釈シマシタ。"}}}},
}};

}  // namespace

Label robotQuip(std::string_view place, int timesOpened) {
  // Starting from the last row means the pointer is never null: an unknown or empty place simply
  // leaves it on "word".
  const PlaceQuips* found = &placeQuips.back();
  for (const PlaceQuips& p : placeQuips)
    if (p.place == place) found = &p;
  // Counts 0, 1, 2 give the first, second and first quip. A negative odd count has remainder -1,
  // which also selects the second, so the index stays within 0..1.
  return found->quips[timesOpened % 2 == 0 ? 0 : 1];
}

}  // namespace plinkwell
