// The sound-word tables, each in table order.
#include "text/word_tables.h"

#include <vector>

namespace plinkwell {

std::span<const EnglishSound> englishSounds() {
  // The returned span points into this vector, so it must be static; the rows are built on the
  // first call and stay valid afterwards.
  static const std::vector<EnglishSound> rows{
      {"カ", SoundType::click, 0.67, "tick|tik|tock|tok|click|clik|tap|tack|snap|clack|clik+"},
      {"ピ", SoundType::tone, 1, "be+p|ble+p|blee+p|bip|chirp|pip|peep|ping|blip|ding|chime|pling|tring"},
      {"ポ", SoundType::tone, 0.9, "bo+p|bo+|bop|pop|plop|plip|puff"},
      {"ポ", SoundType::spring, 1.8, "bo+i+ng|bwo+ng|bwip|bwo+p"},
      {"ヒ", SoundType::air, 2.1, "wo+sh|who+sh|swo+sh|swish|whish|whe+|fwo+sh|shhh+"},
      {"ド", SoundType::impact, 1.75, "bo+m|ba+ng|bla+m|ka+boom|ka+pow|pow|ba+m|thud|thump|wham|whump|do+m|doom|dun"},
      {"ガ", SoundType::metal, 1.32, "cla+ng|cla+nk|clink|kra+sh|crash|ka+ching|ching|crack|crackle|crunch"},
      {"ブ", SoundType::noise, 1.35,
       "bu+zz+|b[rz]+t?|b[rz]+z+t|grr+|rrr+|vrr+m?|vroom|za+p|z[tz]+|z[iz]+p|z[ue]+m|s[hs]+t?|hiss+"},
  };
  return rows;
}

std::span<const EnglishIntent> englishIntents() {
  // The middle column is spelled with words that the patterns of englishSounds() match, plus
  // arrows and exclamation marks: "buzz↓" rests on bu+zz+. Keep new phrases within those words so
  // that they can be read as sound.
  static const std::vector<EnglishIntent> rows{
      {"coin", "ching", "coins?|pickup|pick up|item pickup|item collect|collect item|collect(?:ion)?"},
      {"teleport", "whoosh↑", "teleport|warp|portal|magic"},
      {"select", "tick", "confirm|select|menu confirm|button|ui select|cursor|menu move"},
      {"cancel", "buzz↓", "cancel|reject|fail|failure|denied"},
      {"jump", "boing↑", "jump|hop|bounce"},
      {"boom", "boom!", "explosion|blast|detonation"},
      {"hit", "thud!", "hit|impact|damage|hurt|punch"},
      {"alert", "beep↑ beep↓ beep↑", "alarm|warning|alert|siren"},
      {"glitch", "bzzzt click beep↓", "robot|machine|glitch|error"},
      {"power", "beep↑ blip↑ ding↑", "power up|powerup|level up|upgrade"},
      {"heal", "ding↑ chime↑", "heal|recovery|restore"},
      {"clear", "ding↑ beep↑ chime↑", "stage clear|level clear|victory|win"},
      {"dash", "swish↑", "dash|sprint"},
      {"fall", "whoosh↓ thud!", "land|landing|fall"},
      {"charge", "bzzzt↑", "charge|charge up"},
      {"shield", "clang↑", "shield|block|parry"},
  };
  return rows;
}

std::span<const WordHint> wordHints() {
  // The key does not identify a row: "select" and "power" each occur twice with different
  // readings, so ピッ and ブブッ share one purpose. Some entries, such as 跳, are only word stems, which
  // lets them occur inside inflected forms.
  static const std::vector<WordHint> rows{
      {"coin", "キラン", {"コイン", "硬貨", "アイテム", "取得", "回収"}},
      {"power", "キュイーン", {"ワープ", "転送", "魔法"}},
      {"select", "ピッ", {"決定", "選択", "クリック", "カーソル", "移動"}},
      {"select", "ブブッ", {"キャンセル", "失敗", "拒否"}},
      {"jump", "ピョン", {"ジャンプ", "跳", "飛び", "浮上"}},
      {"boom", "ドーン", {"爆発", "破裂", "炸裂"}},
      {"hit", "バシッ", {"被弾", "ダメージ", "攻撃", "衝撃"}},
      {"alert", "ピーポーピー", {"警報", "警告", "アラーム"}},
      {"glitch", "ガガッピー", {"ロボット", "故障", "バグ", "機械"}},
      {"power", "ピラリン", {"強化", "パワーアップ", "レベル"}},
  };
  return rows;
}

const WordPalettes& wordPalettes() {
  // The lists fill the members by position, so their order must follow the declaration of
  // WordPalettes. Each holds nine voices because wordPatch indexes it by take 0..8. A voice may
  // repeat within a list: where triangle stands first and sixth, takes 0 and 5 share it.
  static const WordPalettes palettes{
      {"noise", "metal", "steps", "triangle", "lfsr", "modal", "grains", "saw", "hardSync"},
      {"fm", "saw", "noise", "morph", "grains", "pd", "lfsr", "additive", "triangle"},
      {"pulse", "metal", "noise", "modal", "lfsr", "fm", "steps", "grains", "hardSync"},
      {"pulse", "fm", "triangle", "pluck", "morph", "steps", "sine", "hardSync", "additive"},
      {"triangle", "sine", "fm", "pluck", "additive", "triangle", "morph", "sine", "pluck"},
      {"metal", "fm", "pulse", "modal", "hardSync", "pd", "steps", "additive", "lfsr"},
      {"noise", "steps", "saw", "lfsr", "grains", "hardSync", "pd", "noise", "morph"},
  };
  return palettes;
}

const std::array<std::array<WordPulse, 3>, 4>& wordPulseTakes() {
  // wordCandidates picks a row by turn % 4 and gives one pulse to each candidate, so turn 5 uses
  // the second row with takes 3, 4 and 5. The first three rows go through all nine takes; the
  // fourth reuses 3, 6 and 7 with other factors. Changing the number of rows means changing that
  // modulus too.
  static const std::array<std::array<WordPulse, 3>, 4> palettes{{
      {{{1, 1, 0}, {0.84, 0.81, 1}, {1.17, 0.9, 2}}},
      {{{0.70, 0.71, 3}, {1.20, 1.07, 4}, {0.95, 0.67, 5}}},
      {{{1.28, 0.79, 6}, {0.91, 1.12, 7}, {0.81, 0.86, 8}}},
      {{{1.10, 1.05, 3}, {0.74, 0.68, 6}, {1.26, 0.72, 7}}},
  }};
  return palettes;
}

std::span<const Label> wordTakeLabels() {
  // Indexed by take, so row order must agree with wordTakeShapes() and the palettes; otherwise a
  // candidate's description would name a different take from the one heard.
  static constexpr std::array<Label, 9> labels{{
      {"Clean outline", "素直な輪郭"},
      {"Crisp articulation", "歯切れよく"},
      {"Unhurried gesture", "ゆったり鳴る"},
      {"Short and clipped", "短く刻む"},
      {"Longer resonance", "長めに響く"},
      {"More defined", "輪郭を強調"},
      {"More space between notes", "間を広く"},
      {"Smooth sustain", "柔らかく伸びる"},
      {"Quick and bouncy", "小気味よく弾む"},
  }};
  return labels;
}

std::span<const WordTakeShape> wordTakeShapes() {
  // The inner triple stretches tokens in turn, starting over at the fourth: with take 3, four
  // tokens of stretch 1 last 0.85, 1.13, 0.90 and 0.85 beats. Row 0 is neutral and leaves the
  // lengths as parsed.
  static constexpr std::array<WordTakeShape, 9> shapes{{
      {{1, 1, 1}, 1, 1},
      {{1, 0.92, 1}, 0.6, 0.8},
      {{1, 0.95, 1.05}, 1.1, 1.3},
      {{0.85, 1.13, 0.90}, 0.55, 0.65},
      {{1.12, 0.85, 1.06}, 2.4, 1.6},
      {{0.92, 1.15, 0.86}, 0.8, 0.75},
      {{1.15, 0.86, 1.13}, 1.2, 1.2},
      {{1.06, 0.99, 1.1}, 3, 1.5},
      {{0.91, 1.12, 0.98}, 0.7, 0.8},
  }};
  return shapes;
}

}  // namespace plinkwell
