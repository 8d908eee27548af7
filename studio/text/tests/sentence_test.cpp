/*
 * Follows a sentence from text to sound: the plan of steps, the timeline in milliseconds, the
 * patch with its voices, and the generation that counts takes. Many tests feed real sentences
 * through the parser first, so a parser fault can also fail the timeline and patch tests. Expected
 * times can be worked out from the profile lengths and the per-take spacing and length factors.
 */
#include "text/sentence.h"

#include <gtest/gtest.h>

#include <cmath>

namespace plinkwell {
namespace {

constexpr std::array<uint32_t, 3> seeds{5, 6, 7};

// Joins the step descriptions into one line, so a whole plan can be compared with one readable
// string.
std::string summary(const SentencePlan& plan, Lang lang) {
  std::string out;
  for (const SentenceStep& s : plan.plan) {
    if (!out.empty()) out += " → ";
    out += describeSentenceStep(s, lang);
  }
  return out;
}

struct PlanCase {
  Lang lang;
  const char* text;
  const char* plan;  // the steps described, joined by " → "
};

class SentencePlans : public testing::TestWithParam<PlanCase> {};

// The plan has to be free of errors before its summary means anything, hence the assertion first.
TEST_P(SentencePlans, ReadsSoundsCountsPausesAndQualities) {
  const PlanCase& c = GetParam();
  const SentencePlan plan = sentencePlan(c.text, c.lang);
  ASSERT_FALSE(plan.error) << c.text;
  EXPECT_EQ(summary(plan, c.lang), c.plan) << c.text;
}

// A pause without a number lasts 220 ms when short, 320 ms when plain and 540 ms when long; "..."
// also counts as a plain one. A wait of 0 ms leaves no step. "metallic clang" is one sound, not
// two. In the heartbeat case the trailing ", loud" has no sound after it and is not applied.
// Counts may be digits, full-width digits, English words or kanji numerals, before or after the
// sound.
INSTANTIATE_TEST_SUITE_P(
    Cases, SentencePlans,
    testing::Values(
        PlanCase{Lang::en, "Two quiet beeps, then a short pause and a loud metallic clang.",
                 "Beep ×2 (quiet) → Pause 220 ms → Metal clang (loud)"},
        PlanCase{Lang::en, "Three short clicks, wait 250 ms, then a low thud.",
                 "Click ×3 (short) → Pause 250 ms → Impact (low)"},
        PlanCase{Lang::en, "A rising beep followed by a long whoosh.", "Beep (rising) → Whoosh (long)"},
        PlanCase{Lang::en, "beep x3 then clang twice", "Beep ×3 → Metal clang ×2"},
        PlanCase{Lang::en, "metallic clang", "Metal clang"},
        PlanCase{Lang::en, "door creaks... 0.4 s pause, then a heartbeat repeated twice, loud",
                 "Door → Pause 320 ms → Pause 400 ms → Heartbeat ×2"},
        PlanCase{Lang::en, "coin, a long gap, high bell ↓", "Coin sound → Pause 540 ms → Bell (high, falling)"},
        PlanCase{Lang::en, "wait 0 ms then beep", "Beep"},
        PlanCase{Lang::ja, "小さな電子音が2回鳴り、少し間を置いて大きな金属音",
                 "電子音 ×2 (弱い) → 間 220 ms → 金属音 (強い)"},
        PlanCase{Lang::ja, "短いクリックを3回、250ms待って低い打撃音",
                 "クリック ×3 (短い) → 間 250 ms → 打撃音 (低め)"},
        PlanCase{Lang::ja, "ピッチが上がる電子音、その後ゆっくり消える風の音", "電子音 (上昇) → 風の音 (長い)"},
        PlanCase{Lang::ja, "コインを十二回", "コイン音 ×12"},
        PlanCase{Lang::ja, "２回ピピッ、しばらく無音、ドン", "電子音 ×2 → 間 540 ms → 打撃音"}));

// Separates two refusals: help, when no sound can be played, and limit, when sounds were found but
// a number is out of range. The unknown flag is set only for text that names no sound at all. A
// negated sound such as "no beeps", an empty text and an overlong one leave it clear.
TEST(SentencePlan, RefusesWithTheRightMessage) {
  struct Row {
    Lang lang;
    std::string text;
    TextError error;
    bool unknown;
  };
  // Thirteen beeps, one over the limit, take only 65 characters, so the refusal comes from the
  // count and not from the text's length.
  std::string thirteen;
  for (int i = 0; i < 13; ++i) thirteen += "beep ";
  for (const Row& r : {
           Row{Lang::en, "no beeps", TextError::sentenceHelp, false},
           Row{Lang::en, "Don't click", TextError::sentenceHelp, false},
           Row{Lang::en, "hello world", TextError::sentenceHelp, true},
           Row{Lang::en, "a pause, then silence", TextError::sentenceHelp, true},
           Row{Lang::en, "", TextError::sentenceHelp, false},
           Row{Lang::en, std::string(201, 'a'), TextError::sentenceHelp, false},
           Row{Lang::en, "a pause of 2 seconds then a beep", TextError::sentenceLimit, false},
           Row{Lang::en, "0 beeps", TextError::sentenceLimit, false},
           Row{Lang::en, thirteen, TextError::sentenceLimit, false},
           Row{Lang::en, "beep 99999999999999999999 times", TextError::sentenceLimit, false},
           Row{Lang::ja, "電子音を鳴らさないで", TextError::sentenceHelp, false},
           Row{Lang::ja, "こんにちは", TextError::sentenceHelp, true},
           Row{Lang::ja, "電子音を13回", TextError::sentenceLimit, false},
       }) {
    const SentencePlan plan = sentencePlan(r.text, r.lang);
    ASSERT_TRUE(plan.error) << r.text;
    EXPECT_EQ(*plan.error, r.error) << r.text;
    EXPECT_EQ(plan.unknown, r.unknown) << r.text;
    // A refused text must not leave a half-read plan behind.
    EXPECT_TRUE(plan.plan.empty()) << r.text;
  }
  // Twelve events are the most that is accepted.
  EXPECT_FALSE(sentencePlan("twelve clicks", Lang::en).error);
}

// At take 0 the low thud starts at 3 x 33 + 2 x 42 + 250 = 433, lasts 148 and is followed by the
// 32 ms tail, which makes 613.
TEST(SentenceTimeline, LaysOutStepsInMilliseconds) {
  const SentencePlan clicks = sentencePlan("Three short clicks, wait 250 ms, then a low thud.", Lang::en);
  const SentenceTimeline t = sentenceTimeline(clicks.plan, 0);
  ASSERT_EQ(t.rows.size(), 4u);
  EXPECT_EQ(t.rows[0].end, 33);
  EXPECT_EQ(t.rows[1].start, 75);
  EXPECT_EQ(t.rows[3].start, 433);
  EXPECT_EQ(t.ms, 613);

  const SentenceTimeline whoosh =
      sentenceTimeline(sentencePlan("A rising beep followed by a long whoosh.", Lang::en).plan);
  ASSERT_EQ(whoosh.rows.size(), 2u);
  // The beep lasts 108 ms and take 0 leaves 42 ms after it, so the whoosh starts at 150. Its
  // length is 240 x 1.65 = 396.
  EXPECT_EQ(whoosh.rows[1].start, 150);
  EXPECT_EQ(whoosh.rows[1].end - whoosh.rows[1].start, 396);
  EXPECT_EQ(whoosh.ms, 578);

  // A plan that starts or ends with a pause keeps the silence.
  const SentenceTimeline padded = sentenceTimeline(sentencePlan("a pause, then a beep, then a pause", Lang::en).plan);
  // The opening pause moves the first sound to 320, and the closing one is counted before the
  // tail.
  EXPECT_EQ(padded.rows[0].start, 320);
  EXPECT_EQ(padded.ms, 320 + 108 + 320 + 32);
}

// At take 4 each beep lasts 121 ms (108 x 1.12 = 120.96) with 60 ms between them. The clang runs
// from 522 to 802, and the tail brings the total to 834 ms. The pause makes no event, so three
// remain.
TEST(SentencePatch, OneEventPerRowWithItsOwnVoice) {
  const SentencePlan plan = sentencePlan("Two quiet beeps, then a short pause and a loud metallic clang.", Lang::en);
  const SentenceTimeline t = sentenceTimeline(plan.plan, 4);
  const Patch p = sentencePatch(t, 4, 99, pacingSlow, Texture::automatic);
  ASSERT_EQ(p.events.size(), 3u);
  EXPECT_EQ(p.kind, "select");
  EXPECT_EQ(p.voice, "morph");  // beep's further voice for take 4
  // Converts milliseconds to samples, 48 to the millisecond after pacing, rounding halves up just
  // as the patch must.
  EXPECT_EQ(p.n, static_cast<int>(std::floor(t.ms * pacingSlow * 48 + 0.5)));
  EXPECT_EQ(p.events[0].voice, "morph");
  EXPECT_EQ(p.events[2].voice, "grains");
  EXPECT_EQ(p.events[0].level, 0.27);
  EXPECT_EQ(p.events[2].level, 0.96);
  // The glide of -5 is the metal row's own; the sentence asked for no bend.
  EXPECT_EQ(p.events[2].to - p.events[2].from, -5);
  EXPECT_EQ(p.fx.filter, 7100);
  EXPECT_EQ(sentencePatch(t, 4, 99, 1, Texture::round).fx.filter, 5200);
  EXPECT_EQ(sentencePatch(t, 4, 99, 1, Texture::noise).fx.bits, 7);
}

// With the automatic texture the take indexes the voice lists directly: door's ninth voice is
// triangle, coin's third is fm, and take 3 moves on to the first entry of coin's second list,
// additive. The other textures can override that order, as door at take 0 shows by giving modal
// instead of metal.
TEST(SentenceVoice, FollowsTextureAndProfileOrder) {
  EXPECT_EQ(sentenceVoice("door", 8, Texture::automatic), "triangle");
  EXPECT_EQ(sentenceVoice("coin", 2, Texture::automatic), "fm");
  EXPECT_EQ(sentenceVoice("coin", 3, Texture::automatic), "additive");
  EXPECT_EQ(sentenceVoice("wind", 4, Texture::round), "noise");
  EXPECT_EQ(sentenceVoice("metal", 2, Texture::round), "additive");
  EXPECT_EQ(sentenceVoice("door", 0, Texture::metal), "modal");
  EXPECT_EQ(sentenceVoice("coin", 0, Texture::noise), "noise");  // profile 19: (0 + 19) mod 9 = 1
}

// The history key is the parsed plan and not the typed text, so "two beeps" and "2 blips" share a
// count. Each generation uses three takes, which is why the second gets 3, 4 and 5 and opens with
// the label of take 3.
TEST(GenerateSentence, SamePlanInOtherWordsMovesToTheNextTakes) {
  TakeHistory history;
  const SentenceSet first = generateSentence("two beeps", Lang::en, history, seeds, {});
  const SentenceSet second = generateSentence("2 blips", Lang::en, history, seeds, {});
  ASSERT_FALSE(first.error);
  ASSERT_FALSE(second.error);
  EXPECT_EQ(first.takes, (std::array<int, 3>{0, 1, 2}));
  EXPECT_EQ(second.takes, (std::array<int, 3>{3, 4, 5}));
  EXPECT_EQ(second.candidates[0].description, "Tight and clipped");
  EXPECT_EQ(first.summary, "Beep ×2");
  // Pins the exact key text, because a different serialisation would no longer match stored
  // histories.
  EXPECT_EQ(history.entries.back().first,
            "sentence:[{\"id\":\"beep\",\"count\":2,\"gain\":0,\"size\":0,\"bend\":0,\"pitch\":0}]");
}

// Twelve events pass the count limit, but at take 0 they need 12 x 569 + 11 x 42 + 32 = 7322 ms,
// so the duration check must refuse them. The robot voice is offered for unknown words, not for a
// sequence that is merely too long.
TEST(GenerateSentence, TooLongSequencesAreRefusedAndCountNothing) {
  TakeHistory history;
  const SentenceSet set = generateSentence("twelve long sirens", Lang::en, history, seeds, {});
  ASSERT_TRUE(set.error);
  EXPECT_EQ(*set.error, TextError::sentenceDurationLimit);
  EXPECT_FALSE(set.robotOffer);
  // A refusal must leave the history untouched, or the next accepted request would skip takes.
  EXPECT_TRUE(history.entries.empty());
  const SentenceSet unknown = generateSentence("hello world", Lang::en, history, seeds, {});
  EXPECT_TRUE(unknown.robotOffer);
  // At Fast pacing a sequence may fit that does not at Normal.
  EXPECT_FALSE(generateSentence("six long sirens", Lang::en, history, seeds, {pacingFast}).error);
  EXPECT_TRUE(generateSentence("six long sirens", Lang::en, history, seeds, {}).error);
}

}  // namespace
}  // namespace plinkwell

namespace plinkwell {
namespace {

// A low profile bent down reaches below -36 semitones by the formula; the recipe keeps the
// range the readers hold recipes to, so the sound is the same once reopened.
TEST(SentencePatch, PitchesStayWithinTheRangeRecipesAreReadIn) {
  // Footstep starts from one of the lowest profiles, -16 with a glide of -6, and "low falling"
  // pushes it further down. Many seeds are tried so that random variation cannot hide a value
  // outside the range.
  for (uint32_t seed = 1; seed < 40; ++seed) {
    const SentenceSet set = sentenceCandidates("low falling footstep", Lang::en, 0, {seed, seed + 1, seed + 2}, {});
    ASSERT_FALSE(set.error);
    for (const TextCandidate& c : set.candidates) {
      for (const Event& e : c.p.events) {
        EXPECT_GE(e.to, -36);
        EXPECT_LE(e.to, 40);
      }
    }
  }
}

}  // namespace
}  // namespace plinkwell
