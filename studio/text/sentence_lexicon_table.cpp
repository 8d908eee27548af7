// The sentence vocabulary of both editions. English patterns ignore case and stand between
// word boundaries; Japanese ones match anywhere.
#include <string>

#include "text/sentence_lexicon.h"

namespace plinkwell {
namespace {

// Builds the English and Japanese vocabularies that turn wording into sound ids, pauses, counts
// and qualities. sentenceLexicon compiles both on its first call and then hands out references to
// the same two objects. The order of the word entries matters, since the planner settles matches
// of equal start and length by it. The group around the body makes both word boundaries apply to
// every alternative, not just to the first and the last.
TextPattern english(std::string_view body) { return TextPattern("\\b(?:" + std::string(body) + ")\\b", true); }

SentenceLexicon buildEnglish() {
  const std::string unit = "(?:milliseconds?|ms|seconds?|sec|s)";
  const std::string number = "\\d+(?:\\.\\d+)?";
  // The match takes in the length and the adjective, because pauseMs looks for an English
  // duration, "long" or "short" only inside the token. "pause for 300 ms" is thus one token. The
  // dots stand outside the word boundaries, as no boundary lies between a space and "…".
  const std::string gap = "\\b(?:(?:a\\s+)?(?:short|long|brief|small)?\\s*(?:pause|gap|silence)(?:\\s+(?:of|for)\\s+" +
                          number + "\\s*" + unit + ")?)\\b|\\b(?:(?:wait(?:\\s+for)?|after)\\s+" + number + "\\s*" +
                          unit + ")\\b|\\b(?:" + number + "\\s*" + unit +
                          "\\s+(?:pause|gap|of\\s+silence))\\b|…+|\\.{3,}";
  std::vector<SentenceWord> words;
  const auto add = [&](std::string_view id, std::string_view body) { words.push_back({id, english(body)}); };
  // The verb belongs to the match so that "door creaks" is one token; otherwise "creaks", an
  // alternative of its own, would add a second door.
  add("door", "doors?(?: (?:shuts?|slams?|creaks?|opens?))?|shutters?|creaks?");
  add("step", "footsteps?|footfalls?|steps?|stomps?");
  add("water", "water drops?|droplets?|splashes?|drips?|bubbles?|plops?");
  add("laser", "lasers?(?: (?:shots?|sounds?))?|zaps?|beams?");
  add("magic", "magic(?: sounds?)?|spells?|magical shimmer|sparkle(?: sounds?)?");
  add("motor", "motor(?: sounds?)?|engines?(?: revs?)?|thrusters?|revs?");
  add("spark", "sparks?|discharge|electric crackle|electricity|sizzles?");
  add("siren", "alarms?|sirens?|warning tones?");
  add("glass", "glass(?: (?:breaks?|shatters?|breaking|shattering|sounds?))?|shatters?");
  add("paper", "paper(?: (?:rustles?|tears?|rips?|sounds?))?|rustles?");
  add("heart", "heartbeats?|pulses?");
  add("charge", "charg(?:e|ing)(?: (?:up|sounds?))?|wind-up sound");
  // Added without english(): the pattern carries its own boundaries, and an outer pair would stop
  // the dots from matching.
  words.push_back({"gap", TextPattern(gap, true)});
  add("beep", "(?:electronic|digital|synth)\\s+tones?|beeps?|blips?|boops?|buzzers?");
  add("click", "clicks?|ticks?|taps?|snaps?");
  add("metal", "metal(?:lic)?\\s+(?:clang|clangs|hits?|clanks?|rings?|sounds?)|clangs?|clanks?|clinks?");
  add("hit", "thuds?|thumps?|hits?|impacts?|booms?|blasts?|explosions?");
  // "wind" also matches inside "wind-up sound", as the hyphen ends a word. Both matches start
  // together and tokensOf keeps the longer, so the text reads as charge.
  add("wind", "wind(?:\\s+sound)?|whoosh(?:es)?|swoosh(?:es)?|swish(?:es)?|sweeps?");
  // The word boundaries keep "buzz" from matching in "buzzer", which belongs to beep.
  add("noise", "noise(?:\\s+bursts?)?|static|buzz(?:es)?|crackle");
  add("ring", "bells?|bell\\s+tones?|chimes?|dings?");
  add("coin", "coins?(?:\\s+(?:sounds?|pickups?))?|ching");
  // Filled by position, so the values must follow the field order of SentenceLexicon; two swapped
  // patterns would still compile. The qualities are read by index as gain, size, bend and pitch,
  // with the +1 pattern first. A digit count after the sound needs "times" or the end of the
  // piece: "beep 3" and "beep 3 times" give 3, while the 300 in "beep 300 ms" is not taken as a
  // count.
  return {
      std::move(words),
      TextPattern("[,;!?]|\\b(?:and\\s+then|then|followed\\s+by|after\\s+that|finally|and)\\b", true),
      english("without|omit|skip|no|not|never|don't"),
      TextPattern("\\d+|\\b(?:one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve)\\b", true),
      TextPattern("^(?:x?\\d+(?:\\s*times?\\b|$)|(?:repeat(?:ed)?\\s+)?(?:once|twice|thrice|\\d+\\s*times?)\\b)", true),
      TextPattern(number + "\\s*(?:milliseconds?|ms|ミリ秒|seconds?|sec|s|秒)", true),
      {{
          {english("loud|louder|heavy|strong|hard|sharp|powerful"),
           english("quiet|soft|gentle|faint|tiny|small|light")},
          {english("long|sustained|lingering|drawn-out"), english("short|brief|quick|snappy")},
          {TextPattern("\\b(?:rising|rise|ascending|upward|sweep up|sweeps up)\\b|↑", true),
           TextPattern("\\b(?:falling|fall|descending|downward|sweep down|sweeps down)\\b|↓", true)},
          {english("high|higher|high-pitched"), english("low|lower|deep|low-pitched")},
      }},
      english("long"),
      english("short|brief|small"),
  };
}

SentenceLexicon buildJapanese() {
  std::vector<SentenceWord> words;
  const auto add = [&](std::string_view id, std::string_view body) { words.push_back({id, TextPattern(body)}); };
  add("door", "扉が(?:開く|閉まる)音|ドア(?:の)?音|ドアが(?:開く|閉まる)音|シャッター(?:の)?音|ガタン");
  add("step", "足音|踏み込む音|靴音|歩く音|走る音");
  add("water", "水滴(?:の音)?|水(?:の)?音|水しぶき|雫(?:の音)?|しずく(?:の音)?|泡(?:の音)?|ポチャン");
  add("laser", "レーザー(?:音)?|ビーム(?:音)?|光線(?:音)?|ピュン");
  add("magic", "魔法(?:の)?音|魔法(?:の)?効果音|呪文(?:の)?音|魔法陣の音|キラキラ(?:した音)?");
  add("motor", "モーター(?:の)?音|エンジン(?:の)?音|駆動音|作動音|ブロロ");
  add("spark", "火花(?:の音)?|放電(?:音)?|スパーク(?:音)?|電気(?:の)?音|パチッ");
  add("siren", "警報(?:音)?|警告音|サイレン|アラーム");
  add("glass", "ガラス(?:の)?音|ガラスが割れる音|ガラスの割れる音|ガラス破片の音");
  add("paper", "紙(?:の)?音|紙を(?:破る|めくる)音|紙が(?:破れる|めくれる)音|紙の擦れる音|紙のこすれる音");
  add("heart", "心臓(?:の)?音|心音|鼓動|心拍");
  add("charge", "チャージ音|充電音|チャージする音|溜め音|ためる音");
  // A length counts as a pause only with a word for waiting or silence after it: "2秒待" matches, a
  // bare "2秒" does not.
  words.push_back(
      {"gap",
       TextPattern("(?:\\d+(?:\\.\\d+)?\\s*(?:ミリ秒|ms|秒)\\s*(?:(?:ほど|ぐらい|くらい)\\s*)?(?:の間|間を(?:空け|"
                   "あけ|置)|空け|あけ|待|後|の無音|無音|休))|(?:(?:少し|短い|短く|長い|長めに|長く|しばらく)?"
                   "\\s*(?:間を(?:置い|置き|空け|あけ)|間を入れ|(?:短い|長い)?休符|無音|休ん|待っ))|…+|\\.{3,}",
                   true)});
  // The lookahead keeps "ピッチ", the word for pitch, from being read as a beep.
  add("beep", "電子(?:音|ビープ)|ビープ(?:音)?|ピピッ|ピッ(?!チ)|ブザー(?:音)?");
  add("click", "クリック(?:音)?|カチッ|カチカチ|刻む音");
  add("metal", "金属を叩く音|金属がぶつかる音|金属(?:の)?音|金属的な(?:響き|音)|ガチャン|ガンッ|クラング");
  // "ドンッ" stands before "ドン" because the first alternative that fits wins, and the shorter one
  // would leave the small ッ outside the token.
  add("hit", "打撃(?:音)?|衝撃(?:音)?|爆発(?:音)?|ドスン|ドンッ|ドン|破裂(?:音)?");
  add("wind", "風の音|風切り(?:音)?|風音|風が吹く音|スイープ(?:音)?|ヒューン|シュッ");
  add("noise", "ノイズ(?:音)?|雑音|ザーッ|バリッ|バズ(?:音)?");
  add("ring", "チャイム(?:音)?|ベル(?:音)?|鐘の音|キラン");
  add("coin", "コイン(?:の音|音)?|硬貨(?:の音|音)?");
  // The counter 回 is required, so a numeral used in some other way is not taken as a count.
  const std::string kanjiCount = "(?:\\d+|十二|十一|十|一|二|三|四|五|六|七|八|九)回";
  // The same field order as in buildEnglish. The forms of 鳴 act as separators, so what precedes
  // the verb stays with the sound before it. In "ビープが3回鳴って" the right piece is "が3回"; countAfter
  // allows the particle, and the count is 3.
  return {
      std::move(words),
      TextPattern("[、,。;；]|そのあと|その後|続けて|最後に|直後に|後に|鳴(?:り|らし|って|った後|った後に|ると)"),
      TextPattern("なしで|を除|ではなく|じゃなく|鳴らさな|鳴らさず|鳴らさない"),
      TextPattern(kanjiCount),
      TextPattern("^[がをは]?" + kanjiCount),
      TextPattern("\\d+(?:\\.\\d+)?\\s*(?:milliseconds?|ms|ミリ秒|seconds?|sec|s|秒)", true),
      {{
          {TextPattern("大き|強い|強く|激し|力強|派手"), TextPattern("小さ|弱い|弱く|静か|控えめ|軽い|軽く")},
          {TextPattern("長い|長く|長め|ゆっくり消え"), TextPattern("短い|短く|短め")},
          {TextPattern("上が|上昇|せり上|↑"), TextPattern("下が|下降|落ちていく|↓")},
          {TextPattern("高い|高め|高音"), TextPattern("低い|低め|低音")},
      }},
      TextPattern("長|しばらく"),
      TextPattern("少|短"),
  };
}

}  // namespace

// A language other than ja gets the English table. The references stay valid until the program
// ends, so callers can keep them.
const SentenceLexicon& sentenceLexicon(Lang lang) {
  static const SentenceLexicon en = buildEnglish();
  static const SentenceLexicon ja = buildJapanese();
  return lang == Lang::ja ? ja : en;
}

}  // namespace plinkwell
