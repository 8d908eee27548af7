/*
 * Holds the polyphase resampler to fixed numbers, to signal properties and to the plain loop in
 * reference::resample. The kernel tests check the weight tables on their own, because the plain
 * loop reads the same tables and would agree with the fast path whatever they held. The later
 * tests push constants, sines and rendered patches through resampleChannels, mostly by way of
 * resampleMono, and end with the input it must refuse.
 */
#include "engine/wav/resample.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/classic_patch.h"
#include "engine/numbers.h"
#include "engine/wav/export_settings.h"
#include "reference_wav.h"

namespace plinkwell {
namespace {

std::vector<float> constant(size_t n, float v) { return std::vector<float>(n, v); }

// At 48000 the result points at the caller's samples, so x must outlive it; a temporary vector
// passed here would leave it dangling.
ResampledChannels resampleMono(std::span<const float> x, int target) {
  const std::span<const float> ch[] = {x};
  return resampleChannels(ch, target);
}

TEST(ResampleKernel, WidthTapsAndCutPerRate) {
  // The numbers follow from s = min(1, rate / 48000): width is 18 / s rounded up, taps 2 * width +
  // 1 and cut 0.94 * s. For 11025, s = 0.2297, so 78.4 becomes 79, with 159 taps and a cut of
  // 0.2159.
  const struct {
    int rate, width, taps;
    double cut;
  } cases[] = {{8000, 108, 217, 0.156667}, {11025, 79, 159, 0.215906}, {22050, 40, 81, 0.431813},
               {32000, 27, 55, 0.626667},  {44100, 20, 41, 0.863625},  {96000, 18, 37, 0.94}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    const ResampleKernel* k = resampleKernel(c.rate);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->width, c.width);
    EXPECT_EQ(k->taps, c.taps);
    EXPECT_NEAR(k->cut, c.cut, 1e-6);
    // One row more than polyPhases, because a fraction just below 1 rounds up to phase polyPhases
    // itself.
    ASSERT_EQ(k->weights.size(), static_cast<size_t>((polyPhases + 1) * c.taps));
    for (int phase = 0; phase <= polyPhases; ++phase) {
      double sum = 0;
      for (double w : k->row(phase)) sum += w;
      // Unit sum in each row keeps a constant's level the same at whatever fraction an output
      // falls on.
      ASSERT_NEAR(sum, 1, 1e-12) << "phase " << phase;
    }
    // Offset 0 puts the whole ideal impulse on the centre tap's side; offset 1 is the same
    // filter one tap later, so the two end rows are shifts of each other.
    const auto first = k->row(0), last = k->row(polyPhases);
    for (int t = 1; t < c.taps; ++t) ASSERT_NEAR(first[t - 1], last[t], 1e-15);
  }
}

TEST(ResampleKernel, CachedPerRateAndRefusesUnlistedRates) {
  // Equal pointers mean the second call found the table already built.
  EXPECT_EQ(resampleKernel(22050), resampleKernel(22050));
  EXPECT_NE(resampleKernel(22050), resampleKernel(44100));
  EXPECT_EQ(resampleKernel(44000), nullptr);
  EXPECT_EQ(resampleKernel(0), nullptr);
  EXPECT_FALSE(buildResampleKernel(-8000).has_value());
}

// --- resampling ---

TEST(ResampleChannels, FrameCountsFollowTheRate) {
  // Frames are in * rate / 48000 rounded, but at least 1: 480 at 11025 gives 110.25, so 110, while
  // 1 at 8000 gives 0.17 and is raised to 1.
  const struct {
    size_t in;
    int rate;
    size_t out;
  } cases[] = {{48000, 44100, 44100}, {48000, 8000, 8000},   {48000, 96000, 96000}, {48000, 11025, 11025},
               {48, 11025, 11},       {480, 11025, 110},     {1, 8000, 1},          {0, 8000, 1},
               {0, 96000, 1},         {11040, 44100, 10143}, {3, 96000, 6}};
  for (const auto& c : cases) {
    const std::vector<float> x = constant(c.in, 0.25f);
    const ResampledChannels r = resampleMono(x, c.rate);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.frames(), c.out) << c.in << " samples to " << c.rate;
  }
}

TEST(ResampleChannels, NativeRateHandsBackTheInputItself) {
  const std::vector<float> left = constant(100, 0.1f), right = constant(100, 0.2f);
  const std::span<const float> ch[] = {left, right};
  const ResampledChannels r = resampleChannels(ch, 48000);
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.channels().size(), 2u);
  // Comparing addresses, not samples, shows that nothing was copied.
  EXPECT_EQ(r.channels()[0].data(), left.data());
  EXPECT_EQ(r.channels()[1].data(), right.data());
  EXPECT_TRUE(r.owned[0].empty());
}

TEST(ResampleChannels, ConstantSurvivesAwayFromTheEdges) {
  const std::vector<float> x = constant(4800, 0.5f);
  for (int target : exportRates) {
    SCOPED_TRACE(target);
    const ResampledChannels r = resampleMono(x, target);
    ASSERT_TRUE(r.ok());
    const int width = resampleKernel(target)->width;
    const double ratio = 48000.0 / target;
    const auto out = r.channels()[0];
    size_t checked = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      const double src = static_cast<double>(i) * ratio;
      // Skips outputs whose taps reach past either end. At 8000 the width is 108 and the ratio 6,
      // so the first one checked is i = 19, at source 114.
      if (src < width + 1 || src + width + 1 > static_cast<double>(x.size())) continue;
      ASSERT_NEAR(out[i], 0.5, 1e-6) << "at " << i;
      ++checked;
    }
    // Guards against the skip above leaving almost nothing tested.
    EXPECT_GT(checked, out.size() / 2);
    // At the first sample the taps before the sound read silence and the rest are not
    // renormalised, so only the centre and later taps count.
    if (target != 48000) {
      const auto row = resampleKernel(target)->row(0);
      double later = 0;
      for (size_t t = static_cast<size_t>(width); t < row.size(); ++t) later += row[t];
      EXPECT_NEAR(out[0], 0.5 * later, 1e-6);
      EXPECT_LT(out[0], 0.49);
    }
  }
}

TEST(ResampleChannels, KeepsThePassbandAndRemovesWhatWouldAlias) {
  // Sines at 0.5 amplitude; the level is measured as RMS over the middle half.
  const struct {
    int rate;
    double passHz, stopHz, stopMax;
  } cases[] = {{8000, 1000, 5000, 1e-4},    {11025, 3000, 7000, 1e-4},   {22050, 8000, 13000, 1e-4},
               {32000, 12000, 18000, 1e-4}, {44100, 16000, 23500, 3e-3}, {96000, 18000, 0, 0}};
  // Returns the amplitude left after resampling. RMS ignores frequency, so a tone that folds to
  // another pitch is still counted.
  const auto level = [](double hz, int target) {
    std::vector<float> x(24000);
    for (size_t i = 0; i < x.size(); ++i)
      x[i] = static_cast<float>(0.5 * std::sin(tau * hz * static_cast<double>(i) / 48000));
    const ResampledChannels r = resampleMono(x, target);
    const auto out = r.channels()[0];
    double sum = 0;
    for (size_t i = out.size() / 4; i < 3 * out.size() / 4; ++i) sum += out[i] * out[i];
    // A sine of amplitude 0.5 has a mean square of 0.125, and the root of twice that is 0.5 again.
    return std::sqrt(2 * sum / static_cast<double>(out.size() / 2));
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    EXPECT_NEAR(level(c.passHz, c.rate), 0.5, 0.005);
    // A stopHz of 0 marks 96000, where no input frequency lies above the new half rate and nothing
    // can fold. Elsewhere the tone does: 5000 Hz at 8000 would come back as 3000.
    if (c.stopHz > 0) {
      EXPECT_LT(level(c.stopHz, c.rate), c.stopMax);
    }
  }
}

TEST(ResampleChannels, StereoChannelsShareOnePath) {
  const Entry e = item(patch("coin", "pulse", 0, 100, 7), 7, "Coin");
  std::vector<float> right(e.data.size());
  // Scaled and inverted, so swapped or mixed channels would show.
  for (size_t i = 0; i < right.size(); ++i) right[i] = -0.6f * e.data[i];
  const std::span<const float> ch[] = {e.data, right};
  const ResampledChannels both = resampleChannels(ch, 22050);
  const ResampledChannels left = resampleMono(e.data, 22050), alone = resampleMono(right, 22050);
  ASSERT_TRUE(both.ok());
  EXPECT_TRUE(std::ranges::equal(both.channels()[0], left.channels()[0]));
  EXPECT_TRUE(std::ranges::equal(both.channels()[1], alone.channels()[0]));
}

// Every rate against the plain loop, with sounds shorter than the filter among them: the
// fast path sums in another order, which may move a sample by a float unit.
TEST(ResampleChannels, MatchesThePlainPolyphaseLoop) {
  const Entry e = item(patch("laser", "fm", 0, 100, 11), 11, "Laser");
  const std::vector<float> tiny = {0.9f}, few = {0.5f, -1, 1, 0.25f, -0.75f};
  for (int target : exportRates) {
    // The native rate passes the input through, whereas the plain loop would still apply the
    // kernel.
    if (target == rate) continue;
    for (const std::vector<float>* x : {&e.data, &tiny, &few}) {
      const ResampledChannels got = resampleMono(*x, target);
      const std::vector<float> want = reference::resample(*x, target);
      ASSERT_TRUE(got.ok());
      ASSERT_EQ(got.frames(), want.size()) << target;
      for (size_t i = 0; i < want.size(); ++i)
        ASSERT_NEAR(got.channels()[0][i], want[i], 1e-6) << target << " sample " << i << " of " << x->size();
    }
  }
  const std::vector<float> none;
  const ResampledChannels empty = resampleMono(none, 44100);
  ASSERT_EQ(empty.frames(), 1u);
  EXPECT_EQ(empty.channels()[0][0], 0.0f);
}

TEST(ResampleChannels, RefusesBadInput) {
  const std::vector<float> a = constant(10, 0), b = constant(11, 0);
  const std::span<const float> mismatched[] = {a, b}, three[] = {a, a, a}, one[] = {a};
  EXPECT_FALSE(resampleChannels(mismatched, 44100).ok());
  // Unequal lengths are refused even at the native rate, so that check can't be left to the
  // filtering path.
  EXPECT_FALSE(resampleChannels(mismatched, 48000).ok());
  EXPECT_FALSE(resampleChannels(three, 44100).ok());
  EXPECT_FALSE(resampleChannels({}, 44100).ok());
  EXPECT_FALSE(resampleChannels(one, 44000).ok());
  EXPECT_FALSE(resampleChannels(one, 0).ok());
}

}  // namespace
}  // namespace plinkwell
