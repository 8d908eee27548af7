// The optimised synthesizer against the plain reference renderer, for every voice under
// every purpose's body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/classic_patch.h"
#include "engine/kinds.h"
#include "engine/synth.h"
#include "engine/voices.h"
#include "reference_synth.h"

namespace plinkwell {
namespace {

struct Difference {
  double largest = 0;  ///< largest |a - b| over the samples that agree
  int apart = 0;       ///< samples further apart than the tolerance
};

// The two renderers use different but equally accurate transcendentals (agreeing to about
// 1e-14) and sum some recurrences in another order, so before the 32-bit stores they agree
// to far below one unit of a float; after the stores and the normalisation a sample may
// differ by a few float units (about 1e-7 of the 0.73 peak). 2e-6 leaves room for that.
// A decision taken on a threshold (a pulse edge, a bit-crush level, an engine's clock or
// wrap test) can still fall the other way when the value sits within 1e-14 of it; that
// moves one sample by a large step, and through the echo a few more, so a handful of
// samples per render may lie beyond the tolerance.
constexpr double tolerance = 2e-6;
constexpr int maxApart = 8;

Difference compare(const std::vector<float>& a, const std::vector<float>& b) {
  Difference d;
  for (size_t i = 0; i < a.size(); ++i) {
    const double gap = std::fabs(static_cast<double>(a[i]) - b[i]);
    if (gap > tolerance)
      ++d.apart;
    else
      d.largest = std::max(d.largest, gap);
  }
  return d;
}

TEST(SynthReference, EveryVoiceUnderEveryPurposeMatchesThePlainRenderer) {
  uint32_t seed = 7;
  for (const Kind& kind : kinds()) {
    for (const Voice& voice : voices()) {
      Patch p = patch(kind.key, voice.key, static_cast<double>(seed % 9) - 4, 100, seed);
      // Vary the output chain so every stage is exercised somewhere.
      p.fx.bits = seed % 3 == 0 ? 7 : 16;
      p.fx.echo = seed % 4 == 0 ? 35 : 0;
      p.fx.noise = seed % 5 == 0 ? 30 : 0;
      p.fx.drive = seed % 2 ? 40 : 0;
      p.fx.sweep = seed % 7 == 0 ? -100 : 100;
      seed = seed * 1664525u + 1013904223u;
      const std::vector<float> fast = synth(p);
      const std::vector<float> plain = reference::synth(p);
      ASSERT_EQ(fast.size(), plain.size());
      const Difference d = compare(fast, plain);
      EXPECT_LE(d.apart, maxApart) << kind.key << " " << voice.key << " largest " << d.largest;
    }
  }
}

}  // namespace
}  // namespace plinkwell
