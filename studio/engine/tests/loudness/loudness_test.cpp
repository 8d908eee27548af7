// The core's loudness meter against libebur128, an independent implementation of the same
// recommendations, on the studio's own sounds and on signals whose figures are known.
#include "engine/loudness/loudness.h"

#include <ebur128.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/classic_patch.h"
#include "engine/kinds.h"
#include "engine/synth.h"
#include "engine/voices.h"

namespace plinkwell {
namespace {

// Figures that libebur128 returns as levels are kept as they are; its true peak is a linear
// amplitude and is converted to decibels.
struct Reference {
  double integrated, momentaryMax, shortTermMax, truePeakDb, range;
};

// libebur128 fed the sound as the core measures it: followed by silence to whole 100 ms
// steps and at least 400 ms (3 s for short-term windows), the figures read after each step.
Reference libebur128Figures(const std::vector<std::vector<float>>& channels) {
  const size_t frames = channels[0].size();
  const size_t stepFrames = 4800;
  // Rounded up to whole steps, with 30 as the least. A sound of 12000 frames fills 3 steps, is fed
  // as 30, and counts 4 of them for its momentary and integrated figures.
  const size_t steps = std::max<size_t>((frames + stepFrames - 1) / stepFrames, 30);
  const unsigned count = static_cast<unsigned>(channels.size());
  ebur128_state* st = ebur128_init(
      count, 48000, EBUR128_MODE_M | EBUR128_MODE_S | EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK);
  // Makes a single channel count as if it played from both speakers, which is how the core treats
  // mono.
  if (count == 1) ebur128_set_channel(st, 0, EBUR128_DUAL_MONO);
  // The maxima start at minus infinity so that the first reading, however low, replaces it.
  Reference r{0, -HUGE_VAL, -HUGE_VAL, 0, 0};
  std::vector<float> block(stepFrames * count);
  const size_t momentarySteps = std::max<size_t>((frames + stepFrames - 1) / stepFrames, 4);
  for (size_t s = 0; s < steps; ++s) {
    for (size_t i = 0; i < stepFrames; ++i)
      for (unsigned c = 0; c < count; ++c) {
        const size_t at = s * stepFrames + i;
        block[i * count + c] = at < frames ? channels[c][at] : 0.0f;
      }
    ebur128_add_frames_float(st, block.data(), stepFrames);
    double m = 0, st3 = 0;
    // Four steps fill the first 400 ms window. Past momentarySteps there is only padding added for
    // the short-term windows, so reading stops.
    if (s + 1 >= 4 && s < momentarySteps && ebur128_loudness_momentary(st, &m) == EBUR128_SUCCESS)
      r.momentaryMax = std::max(r.momentaryMax, m);
    if (s + 1 >= 30 && ebur128_loudness_shortterm(st, &st3) == EBUR128_SUCCESS)
      r.shortTermMax = std::max(r.shortTermMax, st3);
    // The integrated figure counts the sound's own blocks only, as the core does.
    if (s + 1 == momentarySteps) ebur128_loudness_global(st, &r.integrated);
  }
  ebur128_loudness_range(st, &r.range);
  // The loudest channel decides, compared as amplitudes before the logarithm is taken once.
  double peak = 0;
  for (unsigned c = 0; c < count; ++c) {
    double p = 0;
    ebur128_true_peak(st, c, &p);
    peak = std::max(peak, p);
  }
  r.truePeakDb = 20 * std::log10(peak);
  ebur128_destroy(&st);
  return r;
}

LoudnessFigures measured(const std::vector<std::vector<float>>& channels) {
  // The spans only refer to the channels' samples, which stay alive for the whole call.
  std::vector<std::span<const float>> spans(channels.begin(), channels.end());
  return measureLoudness(spans);
}

// dbfs sets the crest, not the RMS level: -20 gives an amplitude of 0.1.
std::vector<float> sine(double hz, double dbfs, double seconds, double phase = 0) {
  std::vector<float> out(static_cast<size_t>(seconds * 48000));
  const double amplitude = std::pow(10.0, dbfs / 20);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] =
        static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / 48000 + phase));
  return out;
}

TEST(Loudness, StudioSoundsReadAsLibebur128ReadsThem) {
  int compared = 0;
  for (const Kind& kind : kinds()) {
    // Each kind takes the next voice, wrapping round at the end of the list, so the comparison
    // spreads over many voices without trying every pairing.
    const int v = compared % static_cast<int>(voices().size());
    const std::vector<float> sound =
        synth(patch(kind.key, voices()[static_cast<size_t>(v)].key, 0, 100, static_cast<uint32_t>(100 + compared)));
    const LoudnessFigures ours = measureLoudness(sound);
    const Reference theirs = libebur128Figures({sound});
    SCOPED_TRACE(std::string(kind.key) + " with " + std::string(voices()[static_cast<size_t>(v)].key));
    EXPECT_NEAR(ours.integratedLufs, theirs.integrated, 0.05);
    EXPECT_NEAR(ours.momentaryMaxLufs, theirs.momentaryMax, 0.05);
    EXPECT_NEAR(ours.shortTermMaxLufs, theirs.shortTermMax, 0.05);
    EXPECT_NEAR(ours.truePeakDbtp, theirs.truePeakDb, 0.25);
    EXPECT_NEAR(ours.rangeLu, theirs.range, 1.0);
    // The true peak includes the samples themselves, so it can't be lower than the sample peak.
    EXPECT_GE(ours.truePeakDbtp, ours.samplePeakDbfs);
    ++compared;
  }
  // Guards against a kind list that came out short, with which the loop would pass having compared
  // little.
  EXPECT_EQ(compared, 30);
}

TEST(Loudness, StereoSoundsReadAsLibebur128ReadsThem) {
  const std::vector<float> left = synth(patch("boom", "noise", 0, 100, 7));
  std::vector<float> right = synth(patch("boom", "metal", 0, 100, 8));
  // Both channels need one length: the reference takes its frame count from the first and reads
  // the others at the same positions.
  right.resize(left.size());
  const LoudnessFigures ours = measured({left, right});
  const Reference theirs = libebur128Figures({left, right});
  EXPECT_NEAR(ours.integratedLufs, theirs.integrated, 0.05);
  EXPECT_NEAR(ours.momentaryMaxLufs, theirs.momentaryMax, 0.05);
  EXPECT_NEAR(ours.truePeakDbtp, theirs.truePeakDb, 0.25);
}

TEST(Loudness, MonoCountsAsPlayedFromBothSpeakers) {
  const std::vector<float> tone = sine(1000, -23, 20);
  EXPECT_NEAR(measureLoudness(tone).integratedLufs, -23.0, 0.05);
  EXPECT_NEAR(measured({tone, tone}).integratedLufs, -23.0, 0.05);
  // One silent speaker halves the energy: 10 log10(0.5) = -3.01, so -23 becomes -26.01.
  EXPECT_NEAR(measured({tone, std::vector<float>(tone.size())}).integratedLufs, -26.01, 0.05);
}

// The short tone fills a quarter of its 400 ms block and silence the rest: 10 log10(4) = 6.02 LU
// lower. With that single block, momentary and integrated loudness are the same figure. The sample
// peak is not affected by the padding.
TEST(Loudness, ShortSoundsCountWithTheirLength) {
  const LoudnessFigures held = measureLoudness(sine(1000, -20, 0.4));
  const LoudnessFigures blip = measureLoudness(sine(1000, -20, 0.1));
  EXPECT_TRUE(blip.padded);
  EXPECT_FALSE(held.padded);
  EXPECT_NEAR(held.integratedLufs - blip.integratedLufs, 6.02, 0.05);
  EXPECT_NEAR(blip.momentaryMaxLufs, blip.integratedLufs, 1e-9);
  EXPECT_NEAR(blip.samplePeakDbfs, -20, 0.01);
}

// At 12000 Hz there are four samples to a cycle. 20 log10(0.7071) = -3.01, so a crest at -6 shows
// sample values of -9.01.
TEST(Loudness, TruePeakFindsThePeakBetweenSamples) {
  // A quarter-rate sine sampled 45 degrees off its crests: every sample is at 0.707 of the
  // wave's peak, which lies between two samples.
  const std::vector<float> tone = sine(12000, -6, 1, std::numbers::pi / 4);
  const LoudnessFigures f = measureLoudness(tone);
  EXPECT_NEAR(f.samplePeakDbfs, -9.01, 0.01);
  EXPECT_NEAR(f.truePeakDbtp, -6.0, 0.2);
}

// The -90 dBFS tone is not silent, but it lies under the absolute gate of -70 LUFS, so no block is
// left to average. The empty sound has no samples at all, and so no peak either.
TEST(Loudness, SilenceAndNothingHaveNoLevel) {
  for (const std::vector<float>& quiet : {std::vector<float>(48000, 0.0f), std::vector<float>{}, sine(1000, -90, 1)}) {
    const LoudnessFigures f = measureLoudness(quiet);
    EXPECT_TRUE(std::isinf(f.integratedLufs) && f.integratedLufs < 0);
    EXPECT_EQ(f.rangeLu, 0);
  }
  EXPECT_TRUE(std::isinf(measureLoudness(std::vector<float>{}).truePeakDbtp));
}

}  // namespace
}  // namespace plinkwell
