// `sentenceProfile` with `literalExtras`, in table order.
#include "text/sentence.h"

namespace plinkwell {

// Hands out a view of one vector that is built on the first call and lives until the program ends,
// so row pointers taken from it stay valid. Row order matters: a row's index takes part in the
// voice choice under the noise texture, as the test for coin shows with row 19 and (0 + 19) mod 9
// = 1.
std::span<const SentenceProfile> sentenceProfiles() {
  // Each row names voices for nine takes. The first twelve rows put all nine in one list and leave
  // the second empty. The last eight put takes 0 to 2 in the first list and takes 3 to 8 in the
  // second, so beep at take 4 gets entry 1 of its second list, morph. The number after the label
  // is the length in milliseconds before size and take scale it.
  static const std::vector<SentenceProfile> rows{
      {"door", {"Door", "ドア・扉"}, 246, -10, -5,
       {"metal", "modal", "steps", "grains", "lfsr", "noise", "fm", "pulse", "triangle"}, {}},
      {"step", {"Footstep", "足音"}, 94, -16, -6,
       {"triangle", "lfsr", "noise", "pulse", "steps", "grains", "saw", "fm", "sine"}, {}},
      {"water", {"Water drop", "水音"}, 152, 4, 9,
       {"sine", "pluck", "fm", "triangle", "morph", "grains", "pulse", "additive", "modal"}, {}},
      {"laser", {"Laser", "レーザー音"}, 178, 9, -18,
       {"hardSync", "pd", "pulse", "saw", "morph", "fm", "steps", "triangle", "additive"}, {}},
      {"magic", {"Magic", "魔法音"}, 310, 2, 10,
       {"additive", "modal", "pluck", "grains", "sine", "morph", "triangle", "fm", "pulse"}, {}},
      {"motor", {"Motor", "モーター音"}, 330, -11, 9,
       {"saw", "hardSync", "fm", "pd", "morph", "steps", "pulse", "lfsr", "metal"}, {}},
      {"spark", {"Spark", "火花・放電音"}, 104, 5, -12,
       {"lfsr", "grains", "steps", "noise", "hardSync", "fm", "metal", "pd", "pulse"}, {}},
      {"siren", {"Siren", "警報音"}, 345, 4, 10,
       {"pulse", "morph", "fm", "triangle", "hardSync", "saw", "additive", "steps", "pd"}, {}},
      {"glass", {"Glass", "ガラス音"}, 226, 12, -4,
       {"modal", "metal", "grains", "sine", "additive", "fm", "noise", "pluck", "pd"}, {}},
      {"paper", {"Paper rustle", "紙の音"}, 143, -1, -5,
       {"grains", "noise", "steps", "lfsr", "metal", "saw", "pulse", "triangle", "fm"}, {}},
      {"heart", {"Heartbeat", "鼓動"}, 178, -25, -6,
       {"sine", "triangle", "pulse", "noise", "fm", "grains", "additive", "pluck", "steps"}, {}},
      {"charge", {"Charge", "チャージ音"}, 350, -3, 15,
       {"morph", "pd", "hardSync", "saw", "steps", "fm", "additive", "lfsr", "grains"}, {}},
      {"beep", {"Beep", "電子音"}, 108, 2, 1, {"pulse", "sine", "fm"},
       {"sine", "morph", "pluck", "triangle", "pd", "pulse"}},
      {"click", {"Click", "クリック"}, 52, 7, -6, {"pulse", "steps", "lfsr"},
       {"steps", "metal", "pulse", "grains", "lfsr", "hardSync"}},
      {"metal", {"Metal clang", "金属音"}, 250, -3, -5, {"modal", "metal", "modal"},
       {"metal", "grains", "fm", "modal", "steps", "additive"}},
      {"hit", {"Impact", "打撃音"}, 148, -18, -10, {"triangle", "noise", "pulse"},
       {"sine", "lfsr", "saw", "noise", "metal", "triangle"}},
      {"wind", {"Whoosh", "風の音"}, 240, -9, 6, {"noise", "grains", "saw"},
       {"grains", "lfsr", "noise", "morph", "saw", "grains"}},
      {"noise", {"Noise burst", "ノイズ"}, 124, -4, -2, {"lfsr", "noise", "steps"},
       {"steps", "grains", "lfsr", "noise", "pd", "steps"}},
      {"ring", {"Bell", "ベル音"}, 205, 6, -1, {"sine", "modal", "additive"},
       {"modal", "pluck", "fm", "additive", "metal", "triangle"}},
      {"coin", {"Coin sound", "コイン音"}, 138, 12, 3, {"pulse", "pluck", "fm"},
       {"additive", "triangle", "pulse", "pluck", "hardSync", "sine"}},
  };
  return rows;
}

// Scans for an exact, case-sensitive match; if two rows shared an id, the earlier would win. An
// unknown id gives -1.
int sentenceProfileIndex(std::string_view id) {
  const auto rows = sentenceProfiles();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

// Turns that index into a pointer into the shared table. The result is null for an unknown id, so
// callers must test it, and they do not own it.
const SentenceProfile* findSentenceProfile(std::string_view id) {
  const int i = sentenceProfileIndex(id);
  return i < 0 ? nullptr : &sentenceProfiles()[static_cast<size_t>(i)];
}

// Indexed by take, in the same order as spacingMs and articulation: take 3, "Tight and clipped",
// has the shortest spacing (26 ms) and the smallest length factor (0.70). Reordering one list
// alone would make descriptions disagree with the sound.
std::span<const Label> sentenceTakeLabels() {
  static constexpr std::array<Label, 9> labels{{
      {"Clean tone", "素直な音色"},
      {"Bright tone", "軽く明るい音色"},
      {"Crunchy chip tone", "荒めのチップ音色"},
      {"Tight and clipped", "短く引き締める"},
      {"More sustained", "少し長めに鳴る"},
      {"Softer with a longer tail", "柔らかく余韻を残す"},
      {"Grainy retro tone", "粒の粗いレトロ音"},
      {"More space", "ゆったり鳴らす"},
      {"Crisp articulation", "歯切れよく"},
  }};
  return labels;
}

}  // namespace plinkwell
