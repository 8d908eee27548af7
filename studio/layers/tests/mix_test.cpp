/*
 * Checks how layers are panned, summed, soloed and trimmed into a mix, and how the result is
 * reported as text. Most tests build a small studio from two shared patches, render it and compare
 * the buffers with the synthesized samples or with a peak worked out by hand. The cache test hands
 * the records of one render to the next and compares buffer addresses to tell reuse from
 * synthesis. The last test covers the peak readout, first with plain numbers and then with a
 * rendered mix.
 */
#include "layers/mix.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/classic_patch.h"
#include "engine/synth.h"

namespace plinkwell {
namespace {

WordSource counter() {
  return [n = 0u]() mutable { return ++n; };
}

// Each call starts a fresh counter, so two layers made here draw the same words. Give one of them
// its own id where ids matter, as the cache test does.
Layer layerOf(const Patch& p, double db, double pan, double offset = 0) {
  Layer l = makeLayer(p, "L", counter(), offset, db, pan);
  return l;
}

// The largest absolute sample, and 0 for an empty buffer.
double peakOf(const std::vector<float>& v) {
  double m = 0;
  for (float x : v) m = std::max(m, std::fabs(static_cast<double>(x)));
  return m;
}

const Patch coin = patch("coin", "pulse", 0, 100, 11);
const Patch boom = patch("boom", "noise", -4, 100, 12);

TEST(PanLaw, ConstantPowerOnAQuarterCircle) {
  // Pan maps to an angle of (pan + 100) / 200 of a quarter circle. Pan 50 gives 0.75 of it, so the
  // left is about 0.383 and the right 0.924, and their squares add up to 1.
  struct Row {
    double pan, left, right;
  } rows[] = {{-100, 1, 0},
              {0, std::sqrt(0.5), std::sqrt(0.5)},
              {100, 0, 1},
              {50, std::cos(0.75 * M_PI / 2), std::sin(0.75 * M_PI / 2)}};
  for (const Row& r : rows) {
    const PanGains g = panGains(0, r.pan);
    EXPECT_NEAR(g.left, r.left, 1e-12) << r.pan;
    EXPECT_NEAR(g.right, r.right, 1e-12) << r.pan;
    EXPECT_NEAR(g.left * g.left + g.right * g.right, 1, 1e-12) << r.pan;
  }
  // The level multiplies the pan gain: -6 dB is about 0.501, times 0.707 at the centre, so 0.354 a
  // side.
  EXPECT_NEAR(panGains(-6, 0).left, std::pow(10, -6 / 20.0) * std::sqrt(0.5), 1e-12);
}

TEST(RenderMix, EmptyStudioIsOneSilentSample) {
  const MixAudio m = renderMix(Studio{});
  EXPECT_EQ(m.data.size(), 1u);
  EXPECT_EQ(m.left.size(), 1u);
  EXPECT_EQ(m.peak, 0);
  EXPECT_EQ(m.trim, 1);
  EXPECT_TRUE(m.stereo);
}

TEST(RenderMix, CentredLayerInStereoAndMono) {
  const std::vector<float> samples = synth(coin);
  Studio s;
  s.layers.push_back(layerOf(coin, 0, 0));
  const MixAudio stereo = renderMix(s);
  ASSERT_EQ(stereo.left.size(), samples.size());
  // A step of 97 samples spreads the checks over the whole sound without comparing each sample.
  for (size_t k = 0; k < samples.size(); k += 97) {
    EXPECT_NEAR(stereo.left[k], samples[k] * std::sqrt(0.5), 1e-6);
    EXPECT_EQ(stereo.left[k], stereo.right[k]);
  }
  s.format = "mono";
  const MixAudio mono = renderMix(s);
  EXPECT_FALSE(mono.stereo);
  // A centred layer plays at √½ on each side in stereo but comes back at full level in mono.
  for (size_t k = 0; k < samples.size(); k += 97) EXPECT_NEAR(mono.data[k], samples[k], 1e-6);
  EXPECT_NEAR(mono.peak, peakOf(samples), 1e-6);

  // Panned fully left, the mono fold-down is 3 dB below the centred layer.
  s.layers[0].pan = -100;
  const MixAudio side = renderMix(s);
  // The ratio is √½, and 20·log10(0.7071) is -3.0103.
  EXPECT_NEAR(20 * std::log10(side.peak / mono.peak), -3.0103, 1e-3);
  EXPECT_EQ(peakOf(side.right), 0);
}

TEST(RenderMix, OffsetsAndMutedLayersSetTheLength) {
  Studio s;
  s.layers.push_back(layerOf(coin, -6, 0));
  s.layers.push_back(layerOf(boom, -6, 0, 1000));
  s.layers[1].mute = true;
  const MixAudio m = renderMix(s);
  // The muted layer still sets the length: an offset of 1000 ms is 48000 samples, and boom's own n
  // comes on top.
  EXPECT_EQ(m.data.size(), 48000u + static_cast<size_t>(boom.n));
  // Past the end of coin there is just the muted layer's time, so the rest has to be silent.
  EXPECT_EQ(peakOf(std::vector<float>(m.left.begin() + coin.n, m.left.end())), 0);
  for (Layer& l : s.layers) l.mute = true;
  const MixAudio silent = renderMix(s);
  EXPECT_EQ(silent.data.size(), m.data.size());
  EXPECT_EQ(silent.peak, 0);
}

TEST(RenderMix, SoloRule) {
  // A solo counts only on a layer that is not muted itself. In the last row layer 1 is soloed and
  // muted, so layer 0 is heard as if no solo were set.
  struct Row {
    bool solo0, mute0, solo1, mute1;
    bool hears0, hears1;
  } rows[] = {
      {false, false, false, false, true, true}, {true, false, false, false, true, false},
      {true, true, false, false, false, true},  // soloed and muted: solo not in force
      {true, false, true, false, true, true},   {false, false, true, true, true, false},
  };
  for (const Row& r : rows) {
    // With the layers panned to opposite sides, each channel tells whether its own layer was
    // heard.
    Studio s;
    s.layers.push_back(layerOf(coin, 0, -100));  // left only
    s.layers.push_back(layerOf(boom, 0, 100));   // right only
    s.layers[0].solo = r.solo0;
    s.layers[0].mute = r.mute0;
    s.layers[1].solo = r.solo1;
    s.layers[1].mute = r.mute1;
    const MixAudio m = renderMix(s);
    // cos(π/2) is 6e-17, not 0: a layer panned right leaves a trace far below hearing on the left.
    EXPECT_EQ(peakOf(m.left) > 1e-6, r.hears0);
    EXPECT_EQ(peakOf(m.right) > 1e-6, r.hears1);
  }
}

TEST(RenderMix, TrimHoldsThePlayedFormatAtTheCeiling) {
  Studio s;
  s.layers.push_back(layerOf(coin, 0, 0));
  s.layers.push_back(layerOf(coin, 0, 0));
  // Two identical layers double the amplitude and 12 dB multiplies it by about 3.98, which takes
  // the peak well over the ceiling.
  s.gain = 12;
  for (const char* format : {"stereo", "mono"}) {
    s.format = format;
    const MixAudio m = renderMix(s);
    ASSERT_GT(m.peak, mixCeiling);
    // The peak is reported before the trim, while the buffers already have it applied. A peak of
    // 1.5 under a ceiling of 0.98 gives a trim of about 0.653.
    EXPECT_NEAR(m.trim, mixCeiling / m.peak, 1e-15);
    // The ceiling is held on the buffers that are played: left and right in stereo, the fold-down
    // in mono.
    const double played = m.stereo ? std::max(peakOf(m.left), peakOf(m.right)) : peakOf(m.data);
    EXPECT_NEAR(played, mixCeiling, 1e-6) << format;
  }
  s.gain = -30;
  // A quiet mix is left as it is: the trim lowers a peak and does not raise one.
  EXPECT_EQ(renderMix(s).trim, 1);
}

TEST(RenderMix, CacheKeepsRendersWhileTheRecipeIsUnchanged) {
  Studio s;
  s.layers.push_back(layerOf(coin, -6, 0));
  s.layers.push_back(layerOf(boom, -6, 0));
  s.layers[1].id = "b";
  LayerCache cache;
  // The second argument is the cache of the render before, null for the first. The third receives
  // the records of this one.
  renderMix(s, nullptr, &cache);
  ASSERT_EQ(cache.size(), 2u);
  const auto first = cache.at(s.layers[0].id).samples;

  // Level, offset and mute are not part of the recipe, so changing them must not cost a new
  // synthesis.
  s.layers[0].db = 3;
  s.layers[0].offset = 40;
  s.layers[1].mute = true;
  LayerCache next;
  renderMix(s, &cache, &next);
  EXPECT_EQ(next.at(s.layers[0].id).samples, first);  // same buffer: not synthesized again
  EXPECT_EQ(next.count("b"), 1u);                     // a silenced layer keeps its render

  // The id stays the same and the recipe differs, so finding the id in the cache is not enough for
  // reuse.
  s.layers[0].patch.pitch = 5;
  LayerCache third;
  const MixAudio m = renderMix(s, &next, &third);
  EXPECT_NE(third.at(s.layers[0].id).samples, first);
  EXPECT_EQ(*third.at(s.layers[0].id).samples, synth(s.layers[0].patch));

  s.layers.erase(s.layers.begin() + 1);
  LayerCache fourth;
  const MixAudio alone = renderMix(s, &third, &fourth);
  ASSERT_EQ(alone.left.size(), static_cast<size_t>(40 * 48 + coin.n));
  // The deleted layer was already muted in m, so coin alone must give the same samples. m may run
  // longer, hence the comparison over the shorter length.
  EXPECT_TRUE(std::equal(alone.left.begin(), alone.left.end(), m.left.begin()));
  EXPECT_EQ(fourth.count("b"), 0u);  // records of deleted layers fall away
}

}  // namespace
}  // namespace plinkwell

#include "layers/peak_readout.h"

namespace plinkwell {
namespace {

TEST(PeakReadout, TextsOfTheStudioPeak) {
  // A peak of 1.5 is brought down to 0.98: the trim is 20·log10(0.98 / 1.5), about -3.7 dB, and
  // the played peak about -0.2 dBFS.
  const double trim = mixCeiling / 1.5;
  EXPECT_EQ(studioPeakText(24000, 1.5, trim, 2, Lang::en), "500 ms · Peak -0.2 dBFS (anti-clipping trim: -3.7 dB)");
  EXPECT_EQ(studioPeakText(24000, 1.5, trim, 2, Lang::ja), "500 ms · Peak -0.2 dBFS（クリップ防止で -3.7 dB）");
  // 1000 samples at 48 a millisecond are 20.8 ms, shown as 21.
  EXPECT_EQ(studioPeakText(1000, 0, 1, 1, Lang::en), "21 ms · Peak −∞ dBFS");
  EXPECT_EQ(studioPeakText(1, 0, 1, 0, Lang::en), "No layers");
  EXPECT_EQ(studioPeakText(1, 0, 1, 0, Lang::ja), "レイヤーなし");
  // A mix whose peak after the mix gain is 1.5 is played at exactly the ceiling.
  Studio s;
  s.layers.push_back(makeLayer(coin, "L", counter(), 0, 0, 0));
  const MixAudio unit = renderMix(s);
  // The gain is worked out from a first render, so the peak lands on 1.5 whatever level coin has
  // by itself.
  s.gain = 20 * std::log10(1.5 / unit.peak);
  const MixAudio m = renderMix(s);
  EXPECT_NEAR(m.peak, 1.5, 1e-6);
  EXPECT_NEAR(std::max(peakOf(m.left), peakOf(m.right)), 0.98, 1e-6);
  EXPECT_NE(studioPeakText(m.data.size(), m.peak, m.trim, 1, Lang::en)
                .find(" ms · Peak -0.2 dBFS (anti-clipping trim: -3.7 dB)"),
            std::string::npos);
}

}  // namespace
}  // namespace plinkwell
