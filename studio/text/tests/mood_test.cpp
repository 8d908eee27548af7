/*
 * Checks mood mode from the typed text to the finished patch. The tests follow the data: readMood
 * turns text into tags, chooseMoodRecipes turns tags and a turn into three picks, and moodPatch
 * turns one pick into sound settings. generateMood then runs the whole path with a shared
 * TakeHistory, whose count supplies the turn. The last tests cover the label strings and the links
 * between the tables.
 */
#include "text/mood.h"

#include <gtest/gtest.h>

#include <cmath>

namespace plinkwell {
namespace {

using Tags = std::vector<std::string>;

// English words match whole, so "darkness" finds nothing, while Japanese words match inside
// others, as in "真っ暗い". A negated mood is dropped, yet "not cold but cold" still gives cold
// through its second mention. The row with five moods keeps the first four.
TEST(ReadMood, FindsMoodsInTextOrder) {
  struct Row {
    Lang lang;
    const char* text;
    Tags tags;
  };
  for (const Row& r : {
           Row{Lang::en, "Uneasy but nostalgic", {"uneasy", "nostalgic"}},
           Row{Lang::en, "Calm and mysterious", {"calm", "mystery"}},
           Row{Lang::en, "not scary, just cute", {"cute"}},
           Row{Lang::en, "not too dark", {}},
           Row{Lang::en, "darkness", {}},
           Row{Lang::en, "CHIPTUNE, icy", {"nostalgic", "cold"}},
           Row{Lang::en, "8-bit heroic spooky bright heavy", {"nostalgic", "heroic", "spooky", "bright"}},
           Row{Lang::en, "dark, not cold but cold", {"dark", "cold"}},
           Row{Lang::ja, "不穏だけどどこか懐かしい", {"uneasy", "nostalgic"}},
           Row{Lang::ja, "静かで神秘的", {"calm", "mystery"}},
           Row{Lang::ja, "ひんやりした近未来の音", {"cold", "future"}},
           Row{Lang::ja, "怖くない", {}},
           Row{Lang::ja, "暗いわけじゃない", {}},
           Row{Lang::ja, "真っ暗い", {"dark"}},
           Row{Lang::ja, "sfっぽい", {"future"}},
           Row{Lang::ja, "calm", {}},
       }) {
    EXPECT_EQ(readMood(r.text, r.lang), r.tags) << r.text;
  }
  // The mood word stands alone but comes after 201 other characters, and nothing is read.
  EXPECT_TRUE(readMood(std::string(201, 'x') + " calm", Lang::en).empty());
}

// Reduces the picks to their form ids as owned strings, so they compare directly with a Tags list;
// label and style are checked separately.
std::vector<std::string> forms(const std::array<MoodPick, 3>& picks) {
  return {std::string(picks[0].recipe.form), std::string(picks[1].recipe.form), std::string(picks[2].recipe.form)};
}

TEST(ChooseMoodRecipes, PlaysPreferredRecipesThenWalksTheDeck) {
  const Tags retro{"uneasy", "nostalgic"};
  EXPECT_EQ(forms(chooseMoodRecipes(retro, 0)), (Tags{"lowSteps", "nostalgiaDrop", "nostalgiaStatic"}));
  EXPECT_EQ(forms(chooseMoodRecipes(retro, 1)), (Tags{"crackedSlide", "shiver", "startup"}));
  EXPECT_EQ(forms(chooseMoodRecipes(retro, 2)), (Tags{"arcadeArp", "oldBell", "lonelyTone"}));

  const Tags calm{"calm", "mystery"};
  EXPECT_EQ(forms(chooseMoodRecipes(calm, 0)), (Tags{"breathe", "fadeIn", "drift"}));
  EXPECT_EQ(forms(chooseMoodRecipes(calm, 1)), (Tags{"warmPair", "distantChime", "hiddenSignal"}));
  // This pair has eight different forms, so turn 2 has two new ones left and its third pick
  // returns to breathe.
  EXPECT_EQ(forms(chooseMoodRecipes(calm, 2)), (Tags{"hop", "littleBell", "breathe"}));
  // Turn 3 starts again from the first three forms instead of carrying on from the wrap in turn 2;
  // what sets it apart is the style.
  const auto fourth = chooseMoodRecipes(calm, 3);
  EXPECT_EQ(forms(fourth), (Tags{"breathe", "fadeIn", "drift"}));
  EXPECT_EQ(fourth[0].style, 1);
  EXPECT_EQ(chooseMoodRecipes(calm, 6)[0].style, 2);
  EXPECT_EQ(chooseMoodRecipes(calm, 9)[0].style, 0);

  // One mood: its own three recipes, then its neighbours' new ones (8 for cute).
  const Tags cute{"cute"};
  EXPECT_EQ(forms(chooseMoodRecipes(cute, 1)), (Tags{"skip", "leap", "glitter"}));
  // Eight forms again: littleBell and sunrise are the last two, then hop comes round.
  EXPECT_EQ(forms(chooseMoodRecipes(cute, 2)), (Tags{"littleBell", "sunrise", "hop"}));
  // A borrowing mood's recipes keep the labels of the main mood that owns the form.
  EXPECT_EQ(chooseMoodRecipes(Tags{"warm"}, 0)[1].recipe.label.en, "Two spreading bright tones");
}

TEST(MoodPatch, StylesShapeTheForm) {
  const MoodRecipe breathe = moodRecipesOf("calm")[0];
  const Tags tags{"calm", "mystery"};
  const Patch plain = moodPatch(breathe, tags, 42, 1, Texture::automatic, 0);
  EXPECT_EQ(plain.kind, "select");
  EXPECT_EQ(plain.voice, "sine");
  ASSERT_EQ(plain.events.size(), 1u);
  EXPECT_GE(plain.pitch, -1);
  EXPECT_LE(plain.pitch, 1);
  // filter 3100 + 0.55 x mean(-1350, -700); echo 14 + 0.45 x 8.5; drive 2 - 5.5.
  EXPECT_EQ(plain.fx.filter, 2536);
  // 14 + 3.825 = 17.825, which rounds to 18.
  EXPECT_EQ(plain.fx.echo, 18);
  // The sum is -3.5, and drive is held at 0.
  EXPECT_EQ(plain.fx.drive, 0);
  EXPECT_EQ(plain.fx.attack, 97);
  // n counts samples, 48 to the millisecond. A length of 805 ms within 4% either way allows 37094
  // to 40185 samples, so the test accepts a range, not one value.
  EXPECT_GT(plain.n, static_cast<int>(805 * 0.96 * 48) - 1);
  EXPECT_LT(plain.n, static_cast<int>(805 * 1.04 * 48) + 1);

  const Patch gated = moodPatch(breathe, tags, 42, 1, Texture::automatic, 1);
  // The gated style ends the event at 0.5358 and, below, removes the echo that the plain style
  // sets to 18.
  EXPECT_NEAR(gated.events[0].end, 0.57 * 0.94, 1e-12);
  EXPECT_EQ(gated.events[0].curve, 0.65);
  EXPECT_EQ(gated.fx.release, 19);
  EXPECT_EQ(gated.fx.echo, 0);

  // The answer is an extra event after the form's own two. Those are squeezed to 0.78 of their
  // time, so the second ends at 0.7644, before the answer starts at 0.79.
  const Patch trailing = moodPatch(moodRecipesOf("nostalgic")[2], Tags{"nostalgic"}, 42, pacingSlow, Texture::noise, 2);
  ASSERT_EQ(trailing.events.size(), 3u);
  const Event& answer = trailing.events[2];
  EXPECT_EQ(answer.start, 0.79);
  EXPECT_EQ(answer.from, -25);
  EXPECT_EQ(answer.to, -27);
  EXPECT_EQ(answer.voice, "lfsr");
  EXPECT_NEAR(answer.level, 0.21 * 0.47, 1e-12);
  EXPECT_NEAR(trailing.events[1].end, 0.98 * 0.78, 1e-12);
  EXPECT_EQ(trailing.fx.bits, 7);
  EXPECT_EQ(trailing.fx.noise, 28);
  EXPECT_EQ(trailing.fx.echo, 26);
}

TEST(GenerateMood, DescribesTakesAndCountsTheTagSet) {
  TakeHistory history;
  const std::array<uint32_t, 3> seeds{1, 2, 3};
  const MoodSet first = generateMood("Calm and mysterious", Lang::en, history, seeds, {});
  ASSERT_FALSE(first.error);
  EXPECT_EQ(first.candidates[0].description, "Breathy sustained tone");
  EXPECT_EQ(first.tagLine, "Calm / gentle ＋ Mysterious");
  EXPECT_EQ(first.summary, "Calm / gentle / Mysterious");
  // The same moods in another order and language are one key.
  generateMood("神秘的で静か", Lang::ja, history, seeds, {});
  const MoodSet third = generateMood("mysterious, calm", Lang::en, history, seeds, {});
  // Turns count from 0, so the third successful generation of the same key is turn 2.
  EXPECT_EQ(third.turn, 2);
  // The last text named mystery first; the key is sorted, so calm still leads.
  EXPECT_EQ(history.entries.back().first, "mood:calm+mystery");
  // moodCandidates takes the turn as an argument and leaves the history alone. Turn 3 brings style
  // 1, whose label is appended to the description.
  const MoodSet gated = moodCandidates("静かで神秘的", Lang::ja, 3, seeds, {});
  EXPECT_EQ(gated.candidates[0].description, "息のように伸びる音 · 短く切る");

  const MoodSet none = generateMood("怖くない", Lang::ja, history, seeds, {});
  ASSERT_TRUE(none.error);
  EXPECT_EQ(*none.error, TextError::moodUnrecognised);
  EXPECT_TRUE(none.robotOffer);
  // The failed generation added no key, so the single entry from the earlier calls remains.
  EXPECT_EQ(history.entries.size(), 1u);
}

TEST(MoodLabels, JoinTheLabelsForTheTagLineAndTheSummary) {
  const std::vector<std::string> tags{"warm", "ghostly-new", "cold"};
  const MoodLabels en = moodLabels(tags, Lang::en);
  EXPECT_EQ(en.labels, (std::vector<std::string>{"Warm / cozy", "ghostly-new", "Cold / icy"}));
  EXPECT_EQ(en.tagLine, "Warm / cozy ＋ ghostly-new ＋ Cold / icy");
  // Labels may contain " / " themselves, so the summary cannot be split back into tags.
  EXPECT_EQ(en.summary, "Warm / cozy / ghostly-new / Cold / icy");
  const MoodLabels ja = moodLabels(std::vector<std::string>{"cold"}, Lang::ja);
  EXPECT_EQ(ja.tagLine, "冷たい");
  EXPECT_EQ(ja.summary, "冷たい");
  EXPECT_TRUE(moodLabels({}, Lang::en).labels.empty());
}

// Recipes and neighbours refer to forms and moods by string id, which the compiler cannot check; a
// misspelt id would show up here.
TEST(MoodTables, EveryFormAndRecipeIsKnown) {
  ASSERT_EQ(moodLex().size(), 24u);
  ASSERT_EQ(moodForms().size(), 38u);
  for (const Mood& m : moodLex()) {
    for (const MoodRecipe& r : moodRecipesOf(m.id)) {
      EXPECT_NE(findMoodForm(r.form), nullptr) << m.id;
      EXPECT_FALSE(r.label.en.empty()) << m.id << " " << r.form;
    }
    for (std::string_view n : moodNeighbors(m.id)) EXPECT_NE(findMood(n), nullptr) << m.id;
  }
}

}  // namespace
}  // namespace plinkwell
