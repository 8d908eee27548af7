// Finish's loudness level: the gain that reaches a target, held by the true-peak ceiling and
// Finish's own clamp.
#include "layers/finish_loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace plinkwell {
namespace {

LoudnessFigures figures(double integrated, double truePeak, double samplePeak) {
  LoudnessFigures f;
  f.integratedLufs = integrated;
  f.truePeakDbtp = truePeak;
  f.samplePeakDbfs = samplePeak;
  return f;
}

TEST(FinishLoudness, GainReachesTheTargetUnlessTheTruePeakWouldPassMinusOne) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    LoudnessFigures in;
    double target, gainDb;
    bool limited, changed;
  } rows[] = {
      {figures(-20, -6, -6), -23, -3, false, true},       // quieter: no ceiling in the way
      {figures(-20, -6, -6), -16, 4, false, true},        // louder, room to spare
      {figures(-20, -6, -6), -14, 5, true, true},         // held at -1 dBTP
      {figures(-20, -0.5, -0.7), -20, -0.5, true, true},  // even no change would pass the ceiling
      {figures(-140, -130, -130), -14, 120, true, true},  // +126 dB wanted: Finish goes up to +120
      {figures(-inf, -inf, -inf), -16, 0, false, false},  // silence
      {figures(-20, -6, -6), std::nan(""), 0, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.target);
    const LoudnessLevel level = loudnessNormalizeLevel(r.in, r.target);
    EXPECT_EQ(level.changed, r.changed);
    if (!r.changed) continue;
    EXPECT_NEAR(level.gainDb, r.gainDb, 1e-9);
    EXPECT_EQ(level.limited, r.limited);
    EXPECT_NEAR(level.reachedLufs, r.in.integratedLufs + r.gainDb, 1e-9);
  }
}

TEST(FinishLoudness, NotesSayWhatWasReachedInBothEditions) {
  const LoudnessLevel reached = loudnessNormalizeLevel(figures(-20, -6, -6), -16);
  const LoudnessLevel held = loudnessNormalizeLevel(figures(-20, -6, -6), -14);
  EXPECT_EQ(loudnessNoteText(reached, -16, Lang::en), "Normalized the loudness to -16.0 LUFS.");
  EXPECT_EQ(loudnessNoteText(held, -14, Lang::en),
            "Loudness held at -15.0 LUFS (target -14.0 LUFS) to keep the true peak at or below -1 dBTP.");
  EXPECT_NE(loudnessNoteText(held, -14, Lang::ja).find("-15.0 LUFS"), std::string::npos);
  EXPECT_NE(loudnessNoteText(LoudnessLevel{}, -14, Lang::en).find("silent"), std::string::npos);
}

}  // namespace
}  // namespace plinkwell
