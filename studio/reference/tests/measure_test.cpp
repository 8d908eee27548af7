// Measurements of synthesised clips whose labels are known from how they were made.
#include "reference/measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/numbers.h"

namespace plinkwell {
namespace {

constexpr double sr = 48000;

// The frequency moves by equal ratios: halfway from 300 to 1200 Hz it is 600 Hz. Phase is summed
// sample by sample, so the wave has no jumps while the pitch moves. Equal end points give a steady
// tone; hzFrom must not be zero, because it is a divisor.
std::vector<float> sineSweep(double seconds, double hzFrom, double hzTo, double amp = 0.5) {
  std::vector<float> x(static_cast<size_t>(seconds * sr));
  double phase = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(x.size());
    phase += tau * (hzFrom * std::pow(hzTo / hzFrom, u)) / sr;
    x[i] = static_cast<float>(amp * std::sin(phase));
  }
  return x;
}

// The envelope falls by a factor of e every 1/decayPerSecond seconds. At 3 per second, a 1.5 s
// clip ends at e^-4.5, about 1% of its starting level.
std::vector<float> decayingTone(double seconds, double hz, double decayPerSecond) {
  std::vector<float> x(static_cast<size_t>(seconds * sr));
  for (size_t i = 0; i < x.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    x[i] = static_cast<float>(0.8 * std::exp(-decayPerSecond * t) * std::sin(tau * hz * t));
  }
  return x;
}

/// Short noise bursts at the given times (s) in a clip of `seconds`.
std::vector<float> clicks(double seconds, std::initializer_list<double> at) {
  std::vector<float> x(static_cast<size_t>(seconds * sr), 0.0f);
  // A fixed seed makes each call return the same noise. The standard fixes the engine's sequence
  // but not the distribution's, so sample values may still differ between standard libraries.
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> u(-0.9f, 0.9f);
  for (double t : at) {
    const size_t start = static_cast<size_t>(t * sr);
    // Each burst lasts 240 samples, 5 ms, and fades with a time constant of 60 samples to about
    // 2%. The second condition cuts off a burst that would run past the end of the clip.
    for (size_t i = 0; i < 240 && start + i < x.size(); ++i)
      x[start + i] = u(gen) * std::exp(-static_cast<float>(i) / 60.0f);
  }
  return x;
}

std::vector<float> whiteNoise(double seconds) {
  std::vector<float> x(static_cast<size_t>(seconds * sr));
  std::mt19937 gen(3);
  std::uniform_real_distribution<float> u(-0.5f, 0.5f);
  for (float& v : x) v = u(gen);
  return x;
}

// A failed measurement is recorded as a test failure and then replaced by a default Measurement,
// so callers can go on reading fields without dereferencing an empty value.
Measurement measured(const std::vector<float>& x) {
  const MeasureResult r = measureReference(x, sr);
  EXPECT_TRUE(r.ok());
  return r.ok() ? *r.value : Measurement{};
}

TEST(MeasureReference, RisingSweepReadsUp) {
  const Measurement m = measured(sineSweep(0.6, 300, 1200));
  EXPECT_EQ(m.traits.direction, "up");
  EXPECT_EQ(m.traits.character, "tone");
  EXPECT_EQ(measured(sineSweep(0.6, 1200, 300)).traits.direction, "down");
}

TEST(MeasureReference, ThreeClicksReadFew) {
  const Measurement m = measured(clicks(0.6, {0.02, 0.22, 0.42}));
  EXPECT_EQ(m.stats.attacks, 3);
  EXPECT_EQ(m.traits.rhythm, "few");
  EXPECT_EQ(measured(clicks(0.3, {0.02})).traits.rhythm, "solo");
}

TEST(MeasureReference, RapidTrainStopsAtTwentyFourAndIsMechanic) {
  std::vector<double> times;
  std::vector<float> x(static_cast<size_t>(1.6 * sr), 0.0f);
  // Thirty identical bursts 50 ms apart, the first at 0.01 s and the last at 1.46 s, so all of
  // them fit in the 1.6 s clip.
  for (int k = 0; k < 30; ++k) {
    const std::vector<float> one = clicks(0.05, {0});
    const size_t at = static_cast<size_t>((0.01 + k * 0.05) * sr);
    for (size_t i = 0; i < one.size() && at + i < x.size(); ++i) x[at + i] = one[i];
  }
  const Measurement m = measured(x);
  // Thirty onsets are present, but the count stops at 24.
  EXPECT_EQ(m.stats.attacks, 24);
  EXPECT_EQ(m.traits.character, "mechanic");
  EXPECT_EQ(m.traits.rhythm, "many");
}

TEST(MeasureReference, WhiteNoiseIsBrightUnpitchedGrit) {
  // No pitch, no metallic peaks, an instant onset and most power above 2.8 kHz: no type
  // before the last holds, and the high share keeps the call certain.
  const Measurement m = measured(whiteNoise(0.4));
  EXPECT_EQ(m.traits.character, "grit");
  EXPECT_EQ(m.traits.bright, "bright");
  EXPECT_EQ(m.traits.reg, "high");
  // Zero stands for "no pitch found" in hz; it is not a measured frequency.
  EXPECT_EQ(m.stats.hz, 0);
  EXPECT_FALSE(m.stats.uncertain);
}

TEST(MeasureReference, LongDecayingToneHasLongTail) {
  const Measurement m = measured(decayingTone(1.5, 440, 3));
  EXPECT_EQ(m.traits.tail, "long");
  EXPECT_EQ(m.traits.rhythm, "solo");
  EXPECT_EQ(m.traits.attack, "snap");
  EXPECT_EQ(m.traits.reg, "mid");
  // The 8 Hz tolerance is under 2% of 440, far too tight for an octave error to pass.
  EXPECT_NEAR(m.stats.hz, 440, 8);
}

TEST(MeasureReference, LengthLimitIs864Samples) {
  const std::vector<float> tone = sineSweep(0.1, 440, 440);
  // The boundary is tested from both sides: 863 samples are refused, while 864, which is 18 ms at
  // 48 kHz, are accepted. That is slightly less than the 20 ms named in the message.
  const std::vector<float> short863(tone.begin(), tone.begin() + 863), ok864(tone.begin(), tone.begin() + 864);
  const MeasureResult tooShort = measureReference(short863, sr);
  ASSERT_FALSE(tooShort.ok());
  EXPECT_EQ(measureErrorText(tooShort.error, Lang::en), "Choose a range of at least 20 ms.");
  // Shorter than one transform: the window starts at 0 and the rest reads as silence.
  EXPECT_TRUE(measureReference(ok864, sr).ok());
  EXPECT_FALSE(measureReference({}, sr).ok());
}

TEST(MeasureReference, SilenceDcAndFaintClipsAreInaudible) {
  const std::vector<std::vector<float>> clips = {
      std::vector<float>(48000, 0.0f),
      std::vector<float>(48000, 0.7f),  // pure DC is removed before the envelope
      [] {
        auto x = whiteNoise(0.5);
        // Noise of at most 0.5 becomes at most 0.00005, about -86 dBFS: not zero, yet it must
        // count as silence.
        for (float& v : x) v *= 0.0001f;
        return x;
      }(),
  };
  for (const auto& clip : clips) {
    const MeasureResult r = measureReference(clip, sr);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(measureErrorText(r.error, Lang::en), "No audible sound found.");
    EXPECT_EQ(measureErrorText(r.error, Lang::ja), "聞き取れる音が見つかりませんでした。");
  }
}

TEST(MeasureReference, NonFiniteSamplesDoNotPoisonTheMeasurement) {
  std::vector<float> x = decayingTone(0.5, 440, 4);
  // One NaN added to a running sum turns the whole sum into NaN, so two bad samples could
  // otherwise spoil the level, spectrum and pitch of the entire clip.
  x[100] = std::nanf("");
  x[200] = INFINITY;
  const Measurement m = measured(x);
  EXPECT_EQ(m.traits.character, "tone");
}

TEST(MeasureReference, ConstantGainKeepsTheLabels) {
  for (const auto& clip :
       {sineSweep(0.6, 300, 1200), clicks(0.6, {0.02, 0.22, 0.42}), whiteNoise(0.4), decayingTone(1.0, 220, 4)}) {
    std::vector<float> quiet = clip;
    // A factor of 0.05 is -26 dB. The labels must therefore rest on levels relative to the clip
    // itself, not on absolute thresholds that the quieter copy would fall below.
    for (float& v : quiet) v *= 0.05f;
    EXPECT_EQ(measured(clip).traits, measured(quiet).traits);
  }
}

TEST(Spectrum, SineLandsOnItsBinAndPeaksAreSorted) {
  const std::vector<float> x = sineSweep(0.1, 1000, 1000);
  const Spectrum s = spectrum(x, 0, sr);
  ASSERT_FALSE(s.peaks.empty());
  // Peaks are ordered by falling power, so index 0 must be the sine itself.
  EXPECT_NEAR(s.peaks[0].hz, 1000, 3);
  EXPECT_NEAR(s.color, 1000, 60);
  EXPECT_LE(s.peaks.size(), 7u);
  for (size_t i = 1; i < s.peaks.size(); ++i) EXPECT_GE(s.peaks[i - 1].power, s.peaks[i].power);
  // All zero past the end: total 0, shares divided by 1.
  const Spectrum empty = spectrum(x, static_cast<long>(x.size()), sr);
  EXPECT_EQ(empty.total, 0);
  EXPECT_EQ(empty.color, 0);
}

TEST(TimePitch, FindsThePeriodNotAMultiple) {
  // A periodic wave also matches itself at multiples of its period. After the reduction to 12 kHz,
  // 1500 Hz repeats at lag 8 but also at 16 and 24, and choosing 16 would report 750 Hz.
  for (double hz : {110.0, 440.0, 1500.0}) {
    const auto p = timePitch(sineSweep(0.1, hz, hz), 0, sr);
    ASSERT_TRUE(p.has_value()) << hz;
    EXPECT_NEAR(p->hz, hz, hz * 0.02);
  }
  // Silence scores 0 at each lag, below the 0.49 a peak needs, so there is no result.
  EXPECT_FALSE(timePitch(std::vector<float>(4096, 0.0f), 0, sr).has_value());
}

TEST(RmsBlocks, BlocksOfTwoAndAHalfMilliseconds) {
  const BlockEnvelope env = rmsBlocks(std::vector<float>(1000, 0.0f), sr);
  EXPECT_EQ(env.hop, 120);
  EXPECT_DOUBLE_EQ(env.dt, 0.0025);
  EXPECT_EQ(env.full.size(), 9u);  // ceil(1000 / 120)
}

TEST(Median, UpperMiddleForEvenCounts) {
  EXPECT_EQ(median({}), 0);
  EXPECT_EQ(median({3, 1, 2}), 2);
  // Sorted, this is 1, 2, 3, 4, and the element at index 4 / 2 = 2 is taken; the two middle values
  // are not averaged.
  EXPECT_EQ(median({4, 1, 3, 2}), 3);
}

}  // namespace
}  // namespace plinkwell
