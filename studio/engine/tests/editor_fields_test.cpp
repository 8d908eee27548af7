// The sound editor's committed values.
#include "engine/editor_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/synth.h"

namespace plinkwell {
namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();

TEST(EditorGain, ClampsRoundsAndReportsTheCap) {
  struct Case {
    double typed, current, db;
    bool capped;
  };
  const Case cases[] = {
      {5, 0, 2.63, true},           // above the cap
      {2.63, 0, 2.63, false},       // the cap itself is no overshoot
      {2.634, 0, 2.63, true},       // above it by less than a step still says so
      {-80, 0, -60, false},         // floor
      {-3.456, 0, -3.46, false},    // two decimals
      {1.005, 0, 1, false},         // 1.005 x 100 is 100.49999999999999: no halfway case
      {-1.125, 0, -1.12, false},    // halves go toward +infinity
      {-0.004, 1, 0, false},        // rounds to zero: no signed zero
      {0, -3, 0, false},            // zero removes the gain
      {nan, -3.5, -3.5, false},     // not a number: the field reverts
      {INFINITY, 1.5, 1.5, false},  // not finite either
  };
  for (const Case& c : cases) {
    const EditorGain g = commitEditorGain(c.typed, c.current);
    EXPECT_DOUBLE_EQ(g.db, c.db) << c.typed;
    EXPECT_FALSE(std::signbit(g.db) && g.db == 0) << c.typed;
    EXPECT_EQ(g.capped, c.capped) << c.typed;
  }
}

TEST(EventGap, FourSamplesForShortSoundsAndAFractionForLongOnes) {
  EXPECT_DOUBLE_EQ(eventGap(1334), 0.003);
  EXPECT_DOUBLE_EQ(eventGap(153600), 0.003);
  EXPECT_DOUBLE_EQ(eventGap(1000), 0.004);
  EXPECT_DOUBLE_EQ(eventGap(480), 4.0 / 480);
  EXPECT_DOUBLE_EQ(eventGap(20), 0.08);
}

TEST(EventField, StartEndAndLevelStayInOrderAndInRange) {
  Event e;
  e.start = 0.2;
  e.end = 0.5;
  e.level = 0.8;
  const int n = 48000;  // 1000 ms; gap 0.003
  struct Case {
    EventField field;
    double typed, scale, stored;
  };
  const Case cases[] = {
      {EventField::end, 10, 100, 0.203},      // End below Start: Start + gap
      {EventField::end, 140, 100, 1},         // past the end of the sound
      {EventField::end, 750, 1000, 0.75},     // milliseconds: n / 48 per unit
      {EventField::start, 90, 100, 0.497},    // Start past End: End - gap
      {EventField::start, -5, 100, 0},        // before the onset
      {EventField::start, 100, 1000, 0.1},    // 100 ms of 1000
      {EventField::level, 150, 100, 1},       // above full level
      {EventField::level, -1, 100, 0},        // below silence
      {EventField::level, 35, 100, 0.35},     // percent
      {EventField::start, nan, 100, 0.2},     // not a number: reverts
      {EventField::end, INFINITY, 100, 0.5},  // not finite: reverts
      {EventField::level, 50, 0, 0.8},        // a broken scale changes nothing
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(commitEventField(e, c.field, c.typed, c.scale, n), c.stored, 1e-12) << c.typed;
  }
  // An event squeezed against the onset never gets a negative start.
  Event tight;
  tight.start = 0;
  tight.end = 0.001;
  EXPECT_EQ(commitEventField(tight, EventField::start, 50, 100, n), 0);
}

TEST(EventPitch, ClampedButNotRounded) {
  EXPECT_DOUBLE_EQ(commitEventPitch(41, 0), 40);
  EXPECT_DOUBLE_EQ(commitEventPitch(-50, 0), -36);
  EXPECT_DOUBLE_EQ(commitEventPitch(3.7, 0), 3.7);
  EXPECT_DOUBLE_EQ(commitEventPitch(nan, 5), 5);
}

TEST(PeakReadout, DecibelsWithTwoDecimalsOrMinusInfinity) {
  const std::vector<float> silent(100, 0.0f);
  EXPECT_EQ(samplePeak(silent.data(), silent.size()), 0);
  EXPECT_EQ(peakDbText(0), "\u2212\u221e");
  const std::vector<float> x = {0, 0.2f, -0.73f, 0.5f, 0};
  EXPECT_FLOAT_EQ(samplePeak(x.data(), x.size()), 0.73f);
  EXPECT_EQ(peakDbText(0.73), "-2.73");
  EXPECT_EQ(peakDbText(0.73 * std::pow(10, editorGainMax / 20)), "-0.10");
  EXPECT_EQ(peakDbText(1), "0.00");
  EXPECT_EQ(peakDbText(0.99999), "0.00");
}

TEST(PeakReadout, EveryRenderReadsMinus273PlusItsGain) {
  Patch p;
  p.kind = "coin";
  p.voice = "modal";
  p.fx = fxDefault();
  p.n = 9600;
  p.seed = 7;
  p.flavor = {0.5, 0.4, 0.5, 1.8, 0.4};
  Event e;
  p.events = {e};
  for (double g : {-60.0, -6.5, 1.25, editorGainMax}) {
    p.editGainDb = g;
    const std::vector<float> x = synth(p);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%.2f", -2.73 + g);
    EXPECT_EQ(peakDbText(samplePeak(x.data(), x.size())), expected) << g;
  }
}

}  // namespace
}  // namespace plinkwell
