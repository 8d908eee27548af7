/*
 * Holds the example mixes as constants and finds them by key. The rows live in static arrays that
 * the list refers to through spans, so the spans and pointers handed out stay valid while the
 * program runs.
 */
#include <array>

#include "layers/examples.h"

namespace plinkwell {
namespace {

// After the two names come kind, voice, start, level, pitch, length and pan: the first row starts
// at 0 ms, at -3 dB, 10 semitones down, for 640 ms, in the centre. buildKit makes extra changes to
// the first row of this example, so row order matters.
constexpr ExampleRow arcade[] = {
    {{"Bass", "低音"}, "boom", "sine", 0, -3, -10, 640, 0},
    {{"Burst", "破裂"}, "boom", "noise", 5, -9, 2, 335, -7},
    {{"Metal debris", "金属の破片"}, "hit", "metal", 43, -19, 7, 265, 25},
    {{"Reverb", "残響"}, "boom", "steps", 156, -18, -4, 590, -28},
};
constexpr ExampleRow pickup[] = {
    {{"Arpeggio", "アルペジオ"}, "coin", "pulse", 0, -6, 0, 290, 0},
    {{"Sparkle", "きらめき"}, "power", "fm", 22, -11, 12, 585, 30},
    {{"Click", "クリック"}, "select", "sine", 0, -14, 13, 28, -20},
};
constexpr ExampleRow launch[] = {
    {{"Oscillation", "発振"}, "jump", "steps", 0, -9, -2, 240, -15},
    {{"Launch", "発射音"}, "hit", "metal", 102, -6, 8, 190, 0},
    {{"Jet", "噴射"}, "boom", "noise", 116, -12, 4, 535, 18},
};
constexpr ExampleRow boss[] = {
    {{"Alarm", "警報"}, "alert", "pulse", 0, -7, -9, 525, -14},
    {{"Bass pulse", "低音の脈"}, "alert", "sine", 22, -9, -22, 538, 0},
    {{"Response", "応答"}, "alert", "fm", 266, -11, 2, 575, 23},
};
constexpr ExampleRow shutdown[] = {
    {{"Power drop", "電源落ち"}, "jump", "steps", 0, -6, 0, 430, 0},
    {{"Relay", "継電器"}, "hit", "noise", 142, -13, 9, 107, 32},
    {{"Final noise", "最後のノイズ"}, "glitch", "noise", 307, -15, -12, 370, -32},
};
constexpr ExampleRow teleport[] = {
    {{"Warp sweep", "転送スイープ"}, "jump", "fm", 0, -6, 0, 420, -22},
    {{"Grains", "粒子"}, "glitch", "metal", 31, -13, 4, 490, 24},
    {{"Landing", "着地"}, "hit", "sine", 383, -10, -8, 226, 0},
};

// The order here is what presets() returns. buildKit compares against some of these keys, so
// renaming one there would drop its special effects.
constexpr std::array<Example, 6> examples{{
    {"arcade", {"Arcade impact", "アーケード・インパクト"}, arcade},
    {"pickup", {"Coin / item pickup", "コイン／アイテム取得"}, pickup},
    {"launch", {"Retro sci-fi launch", "レトロSF・発射"}, launch},
    {"boss", {"Boss warning", "ボス警告"}, boss},
    {"shutdown", {"Machine shutdown", "機械の停止"}, shutdown},
    {"teleport", {"Warp", "ワープ"}, teleport},
}};

}  // namespace

std::span<const Example> presets() { return examples; }

const Example* findPreset(std::string_view key) {
  for (const Example& e : examples)
    if (e.key == key) return &e;
  // Null is how buildKit learns that a key is unknown.
  return nullptr;
}

}  // namespace plinkwell
