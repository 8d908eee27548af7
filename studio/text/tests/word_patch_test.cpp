/*
 * Checks the route from a typed sound or effect word to three playable patches, and the history
 * that makes repeated input vary. Most tests call variedWord(), which draws its turn from a
 * TakeHistory, while others call wordCandidates() with a fixed turn or build one patch directly
 * with wordPatch(). Voices, labels and releases are often looked up in the shared word tables
 * instead of being written out, so those checks follow a table when it is retuned. Readings,
 * summaries and several patch numbers are literal and need updating by hand.
 */
#include "text/word_patch.h"

#include <gtest/gtest.h>

#include <cmath>

#include "text/word_tables.h"

namespace plinkwell {
namespace {

// The seeds differ so that a candidate carrying its neighbour's seed is noticed.
constexpr std::array<uint32_t, 3> seeds{11, 22, 33};

TEST(VariedWord, BeepBeepUsesTheToneVoicesOfTheFirstTakes) {
  TakeHistory history;
  const WordSet set = variedWord("beep beep", Lang::en, history, seeds, {});
  ASSERT_FALSE(set.error);
  const std::array<const char*, 3> voices{"pulse", "fm", "triangle"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(set.candidates[i].p.kind, "select");
    EXPECT_EQ(set.candidates[i].p.voice, voices[i]);
    EXPECT_EQ(set.candidates[i].p.events.size(), 2u);
    EXPECT_EQ(set.candidates[i].p.seed, seeds[i]);
  }
  // Plain sound words get only the take's label here; effect words such as "coin" put a reading
  // and " · " before it.
  EXPECT_EQ(set.candidates[0].description, "Clean outline");
  EXPECT_EQ(set.summary,
            "beep beep：2 events. Pauses and pitch directions are kept while articulation and timbre vary.");
}

// The two ticks act as the quiet reference: they stay between 0.56 and 0.68 with no voice of their
// own, while the accented clang reaches 1.
TEST(VariedWord, AnAccentedClangStandsOutOfTheClicks) {
  const auto spec = englishWordSpec("tick tick… CLANG!", false);
  ASSERT_TRUE(spec);
  for (int i = 0; i < 3; ++i) {
    const Patch p = wordPatch(*spec, i, 1000u + static_cast<uint32_t>(i), {});
    ASSERT_EQ(p.events.size(), 3u);
    const Event& clang = p.events[2];
    EXPECT_EQ(clang.level, 1);
    EXPECT_EQ(clang.from, -13);
    // Take i uses entry i of the heavy palette, so the three takes are told apart by voice.
    EXPECT_EQ(clang.voice, std::string(wordPalettes().heavy[static_cast<size_t>(i)]));
    for (int k = 0; k < 2; ++k) {
      EXPECT_GE(p.events[k].level, 0.56);
      EXPECT_LE(p.events[k].level, 0.68);
      EXPECT_FALSE(p.events[k].voice);
    }
    // The clang comes after a pause of 2.4 beats and the phrase ends abruptly.
    EXPECT_GT(clang.start, p.events[1].end);
    EXPECT_EQ(p.fx.release, std::round(3 * wordTakeShapes()[static_cast<size_t>(i)].release));
    EXPECT_EQ(p.fx.echo, 0);
  }
}

TEST(VariedWord, RepeatedEffectWordsWalkReadingsAndPalettes) {
  TakeHistory history;
  // The readings repeat after two turns, so rows 0 and 2 are equal, but the expected label comes
  // from a separate pulse row for each of the four turns.
  const std::array<std::array<const char*, 3>, 4> readings{{
      {"ching", "blip↑ ding↑ chime", "tick… ping"},
      {"clink pip ping", "tick… chime", "pip blip ding chime↑"},
      {"ching", "blip↑ ding↑ chime", "tick… ping"},
      {"clink pip ping", "tick… chime", "pip blip ding chime↑"},
  }};
  // "Coin" and "coins" are words of one row, so they count as one input.
  const std::array<const char*, 4> typed{"coin", "Coins", "coin", "coin sound"};
  for (int turn = 0; turn < 4; ++turn) {
    // One history serves all four turns; with a fresh one in each round, set.turn would stay at 0.
    const WordSet set = variedWord(typed[static_cast<size_t>(turn)], Lang::en, history, seeds, {});
    ASSERT_FALSE(set.error);
    EXPECT_EQ(set.turn, turn);
    for (size_t i = 0; i < 3; ++i) {
      const WordPulse& pulse = wordPulseTakes()[static_cast<size_t>(turn)][i];
      const std::string label(wordTakeLabels()[static_cast<size_t>(pulse.take)].en);
      EXPECT_EQ(set.candidates[i].description, std::string(readings[static_cast<size_t>(turn)][i]) + " · " + label);
      EXPECT_EQ(set.candidates[i].p.kind, "coin");
    }
  }
  // The four spellings share one key, and its stored value is the next number to hand out: turns 0
  // to 3 are used, so it is 4.
  EXPECT_EQ(history.entries.size(), 1u);
  EXPECT_EQ(history.entries[0], (std::pair<std::string, int>{"word:coin", 4}));
}

TEST(VariedWord, ThreeReadingsRotateOneAtATime) {
  const WordSet first = wordCandidates("cursor", Lang::en, 1, seeds, {});
  ASSERT_FALSE(first.error);
  // rfind() with position 0 tests for a prefix, which leaves the take label after the dot open.
  EXPECT_EQ(first.candidates[0].description.rfind("beep bop↓ · ", 0), 0u);
  EXPECT_EQ(first.candidates[2].description.rfind("tick · ", 0), 0u);
}

TEST(VariedWord, JapaneseEffectWordSummaryAndReadings) {
  // The spaces around the word must not reach the summary.
  const WordSet set = wordCandidates("  爆発  ", Lang::ja, 0, seeds, {});
  ASSERT_FALSE(set.error);
  EXPECT_EQ(set.summary, "用途：爆発。鳴る回数や間隔の異なる3案です。");
  EXPECT_EQ(set.candidates[0].description, "ドーン · 素直な輪郭");
  EXPECT_EQ(set.candidates[1].description, "バッ…ゴゴン · 歯切れよく");
  for (const TextCandidate& c : set.candidates) EXPECT_EQ(c.p.kind, "boom");
}

TEST(VariedWord, EffectSummaryRepeatsTheTextAsTyped) {
  // The parsers read the normalised text; the summary shows the typed one, trimmed.
  const struct {
    const char* normalised;
    const char* typed;
    Lang lang;
    const char* summary;
  } cases[] = {
      {"coin", " ｃｏｉｎ ", Lang::en, "Effect: ｃｏｉｎ. Three different rhythmic interpretations."},
      {"ZAP...", "ZAP…", Lang::en, "Effect: ZAP…. Three different rhythmic interpretations."},
      {"盾!", "盾！", Lang::ja, "用途：盾！。鳴る回数や間隔の異なる3案です。"},
      {"coin", "", Lang::en, "Effect: coin. Three different rhythmic interpretations."},
  };
  // The last row has no typed text, and the summary then falls back on the normalised text.
  for (const auto& c : cases) {
    TakeHistory history;
    const WordSet set = variedWord(c.normalised, c.lang, history, seeds, {}, c.typed);
    ASSERT_FALSE(set.error) << c.typed;
    EXPECT_EQ(set.summary, c.summary);
  }
}

TEST(VariedWord, UnrecognisedTextChangesNoHistory) {
  TakeHistory history;
  // The history starts with one entry, so the comparison below catches a raised count or a changed
  // order as well as an added key.
  takeNumber(history, "word", "coin");
  const TakeHistory before = history;
  for (const auto& [lang, text] : {std::pair{Lang::en, "warm"}, std::pair{Lang::ja, "温かい"}, std::pair{Lang::en, ""},
                                   std::pair{Lang::ja, "hello"}}) {
    const WordSet set = variedWord(text, lang, history, seeds, {});
    ASSERT_TRUE(set.error) << text;
    EXPECT_EQ(*set.error, TextError::wordUnrecognised);
  }
  EXPECT_EQ(history, before);
  EXPECT_EQ(textErrorMessage(TextError::wordUnrecognised).en,
            "Try an effect or sound word like “treasure chest”, “water drop”, or “tick tick… CLANG!”. For words like "
            "“warm”, switch to Mood.");
}

TEST(WordPatch, IsPureAndFollowsTheTexture) {
  const auto spec = wordSpec("ドーン", false);
  ASSERT_TRUE(spec);
  const WordPatchOptions grainy{pacingSlow, Texture::noise, 1.28, 0.79, 6};
  // Two calls with equal arguments must give equal patches, which would fail if anything but the
  // arguments, seed included, influenced the result.
  EXPECT_EQ(wordPatch(*spec, 2, 77, grainy), wordPatch(*spec, 2, 77, grainy));
  const Patch p = wordPatch(*spec, 2, 77, grainy);
  EXPECT_EQ(p.voice, wordPalettes().grain[6]);
  EXPECT_EQ(p.fx.bits, 5);
  EXPECT_EQ(p.fx.noise, 68);
  EXPECT_EQ(p.fx.drive, 53);
  const Patch round = wordPatch(*spec, 1, 77, {pacingNormal, Texture::round, 1, 1, 4});
  EXPECT_EQ(round.fx.filter, 3800);
  EXPECT_GE(round.fx.attack, 4);
  EXPECT_EQ(round.fx.noise, 0);
}

TEST(TakeHistory, KeepsTheMostRecent120Keys) {
  TakeHistory history;
  // With 130 keys and room for 120, keys 0 to 9 drop out and "10" becomes the oldest.
  for (int i = 0; i < 130; ++i) EXPECT_EQ(takeNumber(history, "word", std::to_string(i)), 0);
  EXPECT_EQ(history.entries.size(), takeHistoryLimit);
  EXPECT_EQ(history.entries.front().first, "word:10");
  // Using a key makes it the most recent; the least recent one goes first.
  EXPECT_EQ(takeNumber(history, "word", "10"), 1);
  EXPECT_EQ(history.entries.back().first, "word:10");
  // Key "10" has moved to the back, leaving "11" as the oldest; adding "new" evicts it, so "12"
  // comes to the front.
  EXPECT_EQ(takeNumber(history, "word", "new"), 0);
  EXPECT_EQ(history.entries.front().first, "word:12");
  // Key "10" has been handed 0 and 1, so its next number is 2.
  EXPECT_EQ(peekTakeNumber(history, "word", "10"), 2);
}

}  // namespace
}  // namespace plinkwell
