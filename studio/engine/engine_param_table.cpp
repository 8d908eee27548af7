// The editor captions of the duty and ratio sliders for each engine.
#include <array>

#include "engine/engine_menus.h"

namespace plinkwell {
namespace {

// The key is empty here because engineParam fills in the requested voice on its copy.
constexpr EngineParam defaults{"", {"Pulse width (%)", "パルス幅（%）"}, {"FM ratio (×100)", "FM倍率（×100）"}};

// Each key must match the menu spelling exactly, including case, as in "noiseFM", or the lookup
// silently shows the default captions. Eight menu voices have no row and rely on that: pulse,
// triangle, saw, sine, steps, fm, metal and noise. The size must follow the number of rows: too
// small does not compile, too large adds rows with an empty key.
constexpr std::array<EngineParam, 22> table{{
    {"pwm", {"Sweep depth (%)", "幅の変化量（%）"}, {"Sweep speed (×100)", "変化の速さ（×100）"}},
    {"delta", {"Step size (%)", "一段の大きさ（%）"}, {"Update clock (×100)", "更新クロック（×100）"}},
    {"divider", {"Sub blend (%)", "低音の混ぜ方（%）"}, {"Quarter-frequency blend (×100)", "4分周成分（×100）"}},
    {"xor", {"Pulse width (%)", "パルス幅（%）"}, {"Oscillator ratio (×100)", "2波の周波数比（×100）"}},
    {"bitseq", {"Pattern choice (%)", "ビット列の選択（%）"}, {"Edge hardness (×100)", "エッジの硬さ（×100）"}},
    {"impulse", {"Impulse width (%)", "パルスの幅（%）"}, {"Bipolar pulse ratio (×100)", "反対極性の比率（×100）"}},
    {"duo", {"Second pulse blend (%)", "2波目の混ぜ方（%）"}, {"Detune amount (×100)", "音程のずれ（×100）"}},
    {"fold", {"Fold depth (%)", "折り返しの深さ（%）"}, {"Input drive (×100)", "入力の押し込み（×100）"}},
    {"gate", {"Gate width (%)", "ゲートの開き幅（%）"}, {"Chop rate (×100)", "刻みの速さ（×100）"}},
    {"fm3", {"Inner modulation index (%)", "内側の変調量（%）"}, {"Modulator ratio (×100)", "変調周波数比（×100）"}},
    {"formant", {"Vowel motion (%)", "母音の移動量（%）"}, {"Resonance position (×100)", "共鳴の位置（×100）"}},
    {"comb", {"Delay blend (%)", "遅延成分の混ぜ方（%）"}, {"Resonance interval (×100)", "共鳴の間隔（×100）"}},
    {"reed", {"Reed asymmetry (%)", "波形の偏り（%）"}, {"Reed resonance (×100)", "共鳴の高さ（×100）"}},
    {"noiseFM", {"Jitter depth (%)", "揺れの強さ（%）"}, {"Jitter rate (×100)", "揺れの速さ（×100）"}},
    {"pluck", {"Excitation blend (%)", "励振の混ぜ方（%）"}, {"String resonance (×100)", "弦の響き（×100）"}},
    {"modal", {"Upper resonances (%)", "高い共鳴の強さ（%）"}, {"Resonance spread (×100)", "共鳴音程の広がり（×100）"}},
    {"additive", {"Even harmonics (%)", "偶数倍音の強さ（%）"}, {"Harmonic richness (×100)", "倍音の濃さ（×100）"}},
    {"morph", {"Starting waveform (%)", "初期波形の位置（%）"}, {"Morph depth (×100)", "波形の変化量（×100）"}},
    {"hardSync", {"Sync sweep (%)", "同期スイープ量（%）"}, {"Sync ratio (×100)", "同期比（×100）"}},
    {"pd", {"Phase bend (%)", "位相曲げの深さ（%）"}, {"Distortion motion (×100)", "歪みの動き（×100）"}},
    {"lfsr", {"Bit sequence length (%)", "ビット列の長さ（%）"}, {"Noise clock (×100)", "ノイズクロック（×100）"}},
    {"grains", {"Grain duration (%)", "粒の長さ（%）"}, {"Grain density (×100)", "粒の密度（×100）"}},
}};

}  // namespace

std::span<const EngineParam> engineParams() { return table; }

EngineParam engineParam(std::string_view voice) {
  // A linear scan in which the first match wins, so a second row with the same key would never be
  // reached.
  for (const EngineParam& row : table)
    if (row.voice == voice) return row;
  // Works on a copy because the defaults are constexpr and shared by every unmatched key.
  EngineParam fallback = defaults;
  // The result views the caller's characters rather than owning them, so on this path the caller's
  // string must outlive the returned value. A table hit refers to literals instead.
  fallback.voice = voice;
  return fallback;
}

}  // namespace plinkwell
