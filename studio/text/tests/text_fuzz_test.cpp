// Random and hostile texts through every text mode: nothing may crash or hang, and every
// recipe that comes out must load.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string>

#include "engine/kinds.h"
#include "engine/recipes/recipe_json.h"
#include "engine/voices.h"
#include "text/mood.h"
#include "text/sentence.h"
#include "text/text_chars.h"
#include "text/word_patch.h"

namespace plinkwell {
namespace {

// Checks what a recipe must satisfy to load: a known kind and known voices, 1 to 40 events, finite
// numbers, and events that lie within 0 to 1 and have some length. A failed assertion leaves only
// this helper, and the caller carries on with the next candidate.
void expectLoadable(const Patch& p, const std::string& text) {
  SCOPED_TRACE(text);
  EXPECT_NE(findKind(p.kind), nullptr) << p.kind;
  EXPECT_GE(voiceIndex(p.voice), 0) << p.voice;
  EXPECT_GE(p.n, 1);
  EXPECT_LE(p.n, 320000);
  ASSERT_GE(p.events.size(), 1u);
  ASSERT_LE(p.events.size(), 40u);
  EXPECT_TRUE(std::isfinite(p.pitch));
  for (double v : {p.fx.attack, p.fx.release, p.fx.sweep, p.fx.filter, p.fx.bits, p.fx.drive, p.fx.echo, p.fx.noise,
                   p.flavor.edge, p.flavor.grit, p.flavor.decay, p.flavor.ratio, p.flavor.duty}) {
    EXPECT_TRUE(std::isfinite(v));
  }
  for (const Event& e : p.events) {
    // Finiteness is checked apart from the ranges because level, curve and the pitches have no
    // range check here, so an infinity or NaN in them would otherwise go unnoticed.
    EXPECT_TRUE(std::isfinite(e.start) && std::isfinite(e.end) && std::isfinite(e.from) && std::isfinite(e.to) &&
                std::isfinite(e.level) && std::isfinite(e.curve));
    EXPECT_GE(e.start, 0);
    EXPECT_LE(e.end, 1);
    EXPECT_LT(e.start, e.end);
    if (e.voice) {
      EXPECT_GE(voiceIndex(*e.voice), 0) << *e.voice;
    }
  }
  // The recipe reader's ranges change nothing a text mode makes.
  const auto back = parseRecipe(recipeText(p));
  ASSERT_TRUE(back) << back.error();
  // Compares the written text before and after reading. If the reader had clamped or dropped a
  // value, the two would differ.
  EXPECT_EQ(recipeText(*back), recipeText(p));
}

// Sends one text through words, sentences and moods in both languages. An error result is a valid
// outcome and is skipped; only candidates that were produced have to load.
void runAllModes(const std::string& text, uint32_t seed) {
  const std::array<uint32_t, 3> seeds{seed, seed ^ 0x9E3779B9u, seed + 17};
  for (Lang lang : {Lang::en, Lang::ja}) {
    // The history is new for each language but shared by the modes and both turns, so the second
    // turn reaches later takes.
    TakeHistory history;
    for (int turn = 0; turn < 2; ++turn) {
      // The turns use slow and then fast pacing, with neighbouring textures: seed 7 gives texture
      // 3 and then 0.
      const TextSettings settings{turn == 0 ? pacingSlow : pacingFast,
                                  static_cast<Texture>((seed + static_cast<uint32_t>(turn)) % 4)};
      const WordSet words = variedWord(text, lang, history, seeds, settings);
      if (!words.error)
        for (const auto& c : words.candidates) expectLoadable(c.p, text);
      const SentenceSet sentence = generateSentence(text, lang, history, seeds, settings);
      if (!sentence.error)
        for (const auto& c : sentence.candidates) expectLoadable(c.p, text);
      const MoodSet mood = generateMood(text, lang, history, seeds, settings);
      if (!mood.error)
        for (const auto& c : mood.candidates) expectLoadable(c.p, text);
    }
  }
}

/// A code point from the ranges that typed text tends to mix.
char32_t randomCodePoint(std::mt19937& gen) {
  static constexpr std::array<std::pair<char32_t, char32_t>, 9> ranges{{
      {0x20, 0x7E},        // ASCII
      {0x3041, 0x3096},    // hiragana
      {0x30A1, 0x30FC},    // katakana, with ー
      {0x4E00, 0x4FFF},    // kanji
      {0x1F300, 0x1F6FF},  // emoji
      {0x00, 0x1F},        // controls
      {0x2190, 0x2193},    // arrows
      {0x2000, 0x206F},    // punctuation and odd spaces
      {0xFF01, 0xFF5E},    // full-width ASCII
  }};
  // Picks a range first and then a point inside it, both ends included. The four arrows therefore
  // come up as often as the hundreds of kanji.
  const auto& [lo, hi] = ranges[std::uniform_int_distribution<size_t>(0, ranges.size() - 1)(gen)];
  return std::uniform_int_distribution<char32_t>(lo, hi)(gen);
}

// Joins up to 24 parts, and none at all gives an empty text. On average a quarter are known words,
// a quarter single raw bytes and half random code points, because cases 2 and 3 both fall to the
// default. About one part in three is followed by a space.
std::string randomText(std::mt19937& gen) {
  static const std::array<std::string, 16> words{"beep", "CLANG",       "tick",  "…",   "↑",    "ピピッ", "カチ", "ー",
                                                 "ッ",   "wait 250 ms", "twice", "not", "calm", "不穏",   "coin", "!"};
  std::string out;
  const int parts = std::uniform_int_distribution<int>(0, 24)(gen);
  for (int i = 0; i < parts; ++i) {
    switch (std::uniform_int_distribution<int>(0, 3)(gen)) {
      case 0:
        out += words[std::uniform_int_distribution<size_t>(0, words.size() - 1)(gen)];
        break;
      case 1:
        out += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(gen));  // raw bytes, often invalid
        break;
      default:
        appendUtf8(out, randomCodePoint(gen));
    }
    if (std::uniform_int_distribution<int>(0, 2)(gen) == 0) out += ' ';
  }
  return out;
}

TEST(TextFuzz, RandomTextNeverBreaksAGenerator) {
  // The fixed seed repeats the same sequence of texts on each run with the same library, so a
  // failing text can be found again.
  std::mt19937 gen(20240611);
  const auto start = std::chrono::steady_clock::now();
  int rounds = 0;
  // A fixed number of rounds keeps the run reproducible; the clock only stops a slow machine early.
  while (rounds < 4000 && std::chrono::steady_clock::now() - start < std::chrono::seconds(4)) {
    runAllModes(randomText(gen), static_cast<uint32_t>(gen()));
    ++rounds;
    // Stops at the first failing text, which keeps the report short.
    if (HasFailure()) break;
  }
  // Fails if the clock stopped the loop too soon for the run to mean much.
  EXPECT_GT(rounds, 50);
}

// Fixed extremes that random text is unlikely to reach: very long runs of one character or word,
// broken UTF-8, digits far beyond an int, and text made of punctuation or arrows alone. The
// explicit length of 9 keeps the zero byte inside "beep\0beep", where a plain literal would end at
// it.
TEST(TextFuzz, HostileTexts) {
  std::string beeps;
  for (int i = 0; i < 10000; ++i) beeps += "beep ";
  std::string ellipses;
  for (int i = 0; i < 20000; ++i) ellipses += "…";
  const std::vector<std::string> texts{
      "",
      beeps,
      "b" + std::string(100000, 'z') + "t",
      "be" + std::string(100000, 'e') + "p!",
      std::string(50000, '!'),
      ellipses,
      std::string("\xff\xfe\xc0\x80\xed\xa0\x80\xf4\x90\x80\x80"),
      std::string("beep\0beep", 9),
      "🎵🎵🎵 beep 🎵",
      "ピ" + std::string(30000, '\x20') + "ッ",
      std::string(3000, '1') + " beeps",
      "wait " + std::string(400, '9') + " ms then beep",
      "。、・！？；，",
      "↑↓↑↓↑↓",
  };
  for (const std::string& t : texts) runAllModes(t, 7);
}

}  // namespace
}  // namespace plinkwell
