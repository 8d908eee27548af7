// The synthesizer's stages, measured on rendered sound.
#include "engine/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/classic_patch.h"
#include "engine/voices.h"

namespace plinkwell {
namespace {

/// One plain event over the whole sound.
Patch oneEvent(std::string_view voice, double from, double to, int n = 24000) {
  Patch p;
  p.kind = "select";  // 520 Hz, an ordinary body
  p.voice = std::string(voice);
  p.fx = fxDefault();
  p.n = n;
  p.seed = 99;
  p.flavor = {0.5, 0.4, 0.5, 1.8, 0.4};
  Event e;
  e.start = 0;
  e.end = 1;
  e.from = from;
  e.to = to;
  e.curve = 1;
  p.events = {e};
  return p;
}

double peakOf(const std::vector<float>& x) {
  double m = 0;
  for (float s : x) m = std::max(m, std::fabs(static_cast<double>(s)));
  return m;
}

/// Upward zero crossings per second between samples a and b.
double crossingRate(const std::vector<float>& x, size_t a, size_t b) {
  int count = 0;
  for (size_t i = a + 1; i < b; ++i)
    if (x[i - 1] < 0 && x[i] >= 0) ++count;
  return count * 48000.0 / static_cast<double>(b - a);
}

TEST(Synth, EveryVoiceRendersAFiniteNormalisedSoundWithSilentEnds) {
  for (const Voice& voice : voices()) {
    for (std::string_view kind : {"coin", "boom", "alert"}) {
      const std::vector<float> x = synth(patch(kind, voice.key, 0, 100, 2024));
      ASSERT_FALSE(x.empty());
      EXPECT_TRUE(std::all_of(x.begin(), x.end(), [](float s) { return std::isfinite(s); })) << voice.key;
      EXPECT_NEAR(peakOf(x), editorNominalPeak, 1e-6) << voice.key << " " << kind;
      EXPECT_EQ(x.front(), 0.0f);
      EXPECT_EQ(x.back(), 0.0f);
    }
  }
}

TEST(Synth, RendersAreIdenticalRunToRun) {
  const Patch p = patch("glitch", "noise", 3, 100, 77);
  EXPECT_EQ(synth(p), synth(p));
}

TEST(Synth, PitchMotionFollowsSweep) {
  const double base = 520;
  // Sweep 0 holds `from`: the same sound as an event that does not move.
  Patch held = oneEvent("sine", 0, 12);
  held.fx.sweep = 0;
  EXPECT_EQ(synth(held), synth(oneEvent("sine", 0, 0)));
  EXPECT_NEAR(crossingRate(synth(held), 2000, 22000), base, 6);
  // Sweep -100 bends by (from - to): the mirror of the written motion.
  Patch mirrored = oneEvent("sine", 0, 12);
  mirrored.fx.sweep = -100;
  EXPECT_EQ(synth(mirrored), synth(oneEvent("sine", 0, -12)));
  const std::vector<float> down = synth(mirrored);
  EXPECT_LT(crossingRate(down, 20000, 23500), 0.6 * base);
}

TEST(Synth, PitchIsHeldAt11000Hz) {
  const std::vector<float> high = synth(oneEvent("sine", 40, 40));  // 520 Hz * 2^(40/12) = 5240 Hz
  Patch higher = oneEvent("sine", 60, 60);                          // 16510 Hz before the cap
  Patch higherStill = oneEvent("sine", 70, 70);
  EXPECT_EQ(synth(higher), synth(higherStill));
  // Judged before the output low-pass mutes it: at the default 15000 Hz cutoff 11000 Hz passes.
  EXPECT_NEAR(crossingRate(synth(higher), 2000, 22000), 11000, 30);
  EXPECT_NEAR(crossingRate(high, 2000, 22000), 520 * std::exp2(40.0 / 12), 30);
}

TEST(Synth, EditorGainScalesTheNormalisedPeak) {
  const Patch plain = patch("coin", "pulse", 0, 100, 5);
  struct Case {
    double gainDb, peak;
  };
  for (const Case& c : {Case{2.63, 0.98815}, Case{-60, 0.00073}, Case{10, 0.98815}, Case{-90, 0.00073}}) {
    Patch p = plain;
    p.editGainDb = c.gainDb;  // out-of-range gains are held to -60..2.63
    EXPECT_NEAR(peakOf(synth(p)), c.peak, 2e-5 * c.peak / 0.73) << c.gainDb;
  }
  Patch zero = plain;
  zero.editGainDb = 0;
  EXPECT_EQ(synth(zero), synth(plain));
  Patch notFinite = plain;
  notFinite.editGainDb = std::nan("");
  EXPECT_EQ(synth(notFinite), synth(plain));
  EXPECT_LT(peakOf(synth(plain)), editorSafePeak);
}

TEST(Synth, ThreeBitsLeaveSevenLevelsBeforeTheFade) {
  Patch p = patch("alert", "saw", 0, 100, 11);
  p.fx.bits = 3;
  p.fx.drive = 100;  // drives the saturation to full scale, so every level occurs
  const std::vector<float> x = synth(p);
  std::set<float> levels(x.begin() + 1, x.end() - 481);  // before the last 10 ms fade
  ASSERT_LE(levels.size(), 7u);
  // The levels are whole multiples of one third of full scale, -3..3 of them: with every
  // level present, the smallest non-zero one is that third.
  ASSERT_EQ(levels.size(), 7u);
  double third = 1;
  for (float level : levels)
    if (level != 0) third = std::min(third, std::fabs(static_cast<double>(level)));
  for (float level : levels) {
    const double k = level / third;
    EXPECT_NEAR(k, std::round(k), 1e-4) << level;
    EXPECT_LE(std::fabs(k), 3.0001);
  }
  // Sixteen bits leave the signal unquantised.
  p.fx.bits = 16;
  const std::vector<float> smooth = synth(p);
  EXPECT_GT(std::set<float>(smooth.begin(), smooth.end()).size(), 1000u);
}

TEST(Synth, TheFirstEchoComes2352SamplesAfterTheSound) {
  Patch click = oneEvent("triangle", 12, 12, 9600);
  click.events[0].end = 0.05;  // 480 samples
  Patch echoed = click;
  echoed.fx.echo = 80;
  const std::vector<float> dry = synth(click), wet = synth(echoed);
  // Until the echo arrives the two differ only by their normalisation.
  const double scale = wet[200] / dry[200];
  for (size_t i = 1; i < 2352; ++i) ASSERT_NEAR(wet[i], dry[i] * scale, 1e-6) << i;
  auto loudest = [](const std::vector<float>& x, size_t a, size_t b) {
    double m = 0;
    for (size_t i = a; i < b; ++i) m = std::max(m, std::fabs(static_cast<double>(x[i])));
    return m;
  };
  EXPECT_LT(loudest(wet, 1200, 2352), 1e-3);
  EXPECT_GT(loudest(wet, 2352, 2352 + 480), 0.2);
  EXPECT_LT(loudest(dry, 1200, 9000), 1e-3);
}

TEST(Synth, SilenceAndEmptyRecipes) {
  Patch quiet = patch("coin", "fm", 0, 100, 3);
  for (Event& e : quiet.events) e.level = 0;
  const std::vector<float> x = synth(quiet);
  EXPECT_TRUE(std::all_of(x.begin(), x.end(), [](float s) { return s == 0.0f; }));

  Patch skipped = quiet;
  for (Event& e : skipped.events) {
    e.level = 1;
    e.end = e.start + 3.0 / skipped.n;  // shorter than 4 samples
  }
  const std::vector<float> y = synth(skipped);
  EXPECT_TRUE(std::all_of(y.begin(), y.end(), [](float s) { return s == 0.0f; }));

  Patch empty = quiet;
  empty.n = 0;
  EXPECT_TRUE(synth(empty).empty());
}

TEST(Synth, AnEventTooShortToSoundTakesNoNoise) {
  Patch p = patch("glitch", "noise", 0, 100, 8);
  p.fx.noise = 40;
  Event tiny = p.events.front();
  tiny.start = 0;
  tiny.end = 3.0 / p.n;
  Patch withTiny = p;
  withTiny.events.insert(withTiny.events.begin(), tiny);
  EXPECT_EQ(synth(withTiny), synth(p));
}

// The sample-and-hold noise draws on the first sample of an event and then every period
// samples. A silent first event (level 0) changes the sound only through the draws it
// takes from the shared noise generator, so a following noisy event is unchanged exactly
// when the silent one's draw count ceil(length / period) is.
TEST(Synth, SampleAndHoldPeriodsFollowEdgeAndVoice) {
  struct Case {
    std::string_view voice;
    double edge;
    int period;
  };
  for (const Case& c : {Case{"noise", 1, 5}, Case{"noise", 0, 24}, Case{"pulse", 1, 3}, Case{"pulse", 0, 7},
                        Case{"sine", 1, 3}, Case{"sine", 0, 7}}) {
    auto render = [&](int silentLength) {
      Patch p = oneEvent("noise", 0, 0, 48000);
      p.flavor.edge = c.edge;
      p.fx.noise = 50;
      Event silent = p.events[0];
      silent.voice = std::string(c.voice);
      silent.level = 0;
      silent.end = silentLength / 48000.0;
      p.events[0].start = 0.5;
      p.events.insert(p.events.begin(), silent);
      return synth(p);
    };
    const std::vector<float> twoDraws = render(c.period + 1);
    EXPECT_EQ(render(2 * c.period), twoDraws) << c.voice << " " << c.edge;
    EXPECT_NE(render(2 * c.period + 1), twoDraws) << c.voice << " " << c.edge;
    EXPECT_NE(render(c.period), twoDraws) << c.voice << " " << c.edge;
  }
}

}  // namespace
}  // namespace plinkwell
