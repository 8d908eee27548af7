/*
 * Checks the gain applied to a finished mix, the notes and labels that report it, and the scaled
 * copy of the audio. A requested gain goes through changeFinishGain, whose result and note are
 * then turned into text in both languages. finishedMix is tested on a small hand-made mix whose
 * samples can be worked out by eye.
 */
#include "layers/finish.h"

#include <gtest/gtest.h>

#include <cmath>

namespace plinkwell {
namespace {

TEST(FinishLevel, GainRequestsAndTheirNotes) {
  const double peak = 0.5;  // -6.02 dBFS
  // The expected gains follow from the peak of -6.0206 dBFS: normalizing to -1 takes 5.0206 dB,
  // and the limit of -0.1 allows 5.9206 of the 10 asked for. A request of -80 is raised to -60.
  struct Row {
    double requested;
    FinishAction action;
    double gain;
    const char* en;
    const char* ja;
  } rows[] = {
      {normalizeRequest(peak), FinishAction::normalize, 5.0206, "Normalized the peak to -1.00 dBFS.",
       "ピークを -1.00 dBFS にそろえました。"},
      {10, FinishAction::gain, 5.9206, "Gain limited so the sample peak stays at or below −0.1 dBFS.",
       "0 dBFSを超えないよう、ピークを −0.1 dBFS 以下に抑えました。"},
      {-80, FinishAction::gain, -60, "Mix M gain: -60.00 dB", "Mのゲイン：-60.00 dB"},
      {3.25, FinishAction::gain, 3.25, "Mix M gain: +3.25 dB", "Mのゲイン：+3.25 dB"},
      {0, FinishAction::reset, 0, "Reset mix M gain to 0 dB.", "Mのゲインを 0 dB に戻しました。"},
  };
  for (const Row& r : rows) {
    // The gain before is 1, which differs from each expected result, so every row counts as
    // changed. The request replaces that gain and is not added to it.
    const FinishLevel level = changeFinishGain(peak, 1, r.requested, r.action);
    EXPECT_TRUE(level.changed);
    EXPECT_NEAR(level.gainDb, r.gain, 1e-4) << r.en;
    EXPECT_EQ(finishNoteText(level.note, peak, level.gainDb, Lang::en), r.en);
    EXPECT_EQ(finishNoteText(level.note, peak, level.gainDb, Lang::ja), r.ja);
  }
  EXPECT_EQ(dbLabel(dbOf(peak) + changeFinishGain(peak, 0, 10, FinishAction::gain).gainDb), "-0.10");
}

TEST(FinishLevel, NothingChangesForNonNumbersOrSilence) {
  EXPECT_FALSE(changeFinishGain(0.5, 2, NAN, FinishAction::gain).changed);
  // An infinite request keeps the gain of 2 that was set before.
  EXPECT_EQ(changeFinishGain(0.5, 2, INFINITY, FinishAction::gain).gainDb, 2);
  EXPECT_FALSE(changeFinishGain(0, 2, 1, FinishAction::gain).changed);
  // A request this close to zero is stored as exactly 0.
  EXPECT_EQ(changeFinishGain(0.5, 2, 1e-12, FinishAction::gain).gainDb, 0);
}

TEST(FinishLevel, DbLabels) {
  EXPECT_EQ(dbLabel(-INFINITY), "−∞");
  EXPECT_EQ(dbLabel(0.0004), "0.00");
  // A value that rounds to zero loses its sign, so no "-0.00" is shown.
  EXPECT_EQ(dbLabel(-0.0004), "0.00");
  EXPECT_EQ(dbLabel(1), "+1.00");
  EXPECT_EQ(dbLabel(-1), "-1.00");
}

TEST(FinishedMix, ScalesCopiesAndLeavesTheSourceAlone) {
  MixAudio m;
  m.data = {0.25f, -0.5f};
  m.left = {0.5f, 0};
  m.right = {0, -0.25f};
  m.stereo = true;
  m.peak = 0.5;
  m.trim = 0.9;
  const MixAudio same = finishedMix(m, 0);
  EXPECT_EQ(same.trim, 0.9);
  // About 6.02 dB, a factor of 2, so each sample doubles and the peak goes from 0.5 to 1.
  const MixAudio up = finishedMix(m, 20 * std::log10(2.0));
  EXPECT_FLOAT_EQ(up.left[0], 1.0f);
  EXPECT_FLOAT_EQ(up.data[1], -1.0f);
  EXPECT_NEAR(up.peak, 1.0, 1e-12);
  // The trim of 0.9 belonged to the source. It is kept at 0 dB gain, as above, and becomes 1 once
  // the copy is scaled.
  EXPECT_EQ(up.trim, 1);
  EXPECT_EQ(m.left[0], 0.5f);
  m.stereo = false;
  EXPECT_EQ(measureMixPeak(m), 0.5);
}

}  // namespace
}  // namespace plinkwell
