// The extra oscillator engines and their menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/classic_patch.h"
#include "engine/engine_menus.h"
#include "engine/extra_osc.h"
#include "engine/poly_math.h"
#include "engine/synth.h"
#include "engine/voices.h"

namespace plinkwell {
namespace {

// The common starting point of these tests. It is const, so a test that needs another duty changes
// a copy.
const Flavor flavor{0.5, 0.4, 0.5, 1.8, 0.4};
const Event event{};

// The period is 48000 / frequency, rounded: 48000 / 440 = 109.09 gives 109, and 48000 / 21 =
// 2285.7 gives 2286. Without the clamp 30000 Hz would give 2, not the 4 of 11000 Hz, and 5 Hz
// would give 9600.
TEST(Engines, PluckExcitesForOnePeriodOfTheClampedStartFrequency) {
  struct Case {
    double h0;
    int period;
  };
  for (const Case& c : {Case{5, 2286}, Case{21, 2286}, Case{440, 109}, Case{11000, 4}, Case{30000, 4}}) {
    Rng rand = rng(1);
    const EngineSetup setup{flavor, event, c.h0, rand};
    Pluck pluck(setup);
    // 3000 samples outlast the longest period, 2286, so a draw made after the excitation would be
    // noticed.
    for (int j = 0; j < 3000; ++j) pluck(j, 440, 0.1, 0.0, j / 48000.0);
    // A second generator with the same seed is advanced by exactly one period of draws. Equal
    // states afterwards mean equal numbers of draws.
    Rng expected = rng(1);
    for (int k = 0; k < c.period; ++k) expected();
    EXPECT_EQ(rand.s, expected.s) << c.h0;  // one draw per excitation sample, none after
  }
}

// A shift register with XOR feedback that reaches zero stays there and falls silent for good, so
// both the seeded start and the state after running are checked. The top value is all ones: a
// width of 7 gives 127.
TEST(Engines, LfsrRegisterIsNeverZero) {
  for (double duty : {0.2, 0.6}) {
    for (uint32_t seed = 0; seed < 3000; ++seed) {
      Rng rand = rng(seed);
      Flavor f = flavor;
      f.duty = duty;
      Lfsr lfsr(EngineSetup{f, event, 440, rand});
      const uint32_t top = (1u << lfsr.width) - 1;
      ASSERT_GE(lfsr.reg, 1u);
      ASSERT_LE(lfsr.reg, top);
      for (int j = 0; j < 300; ++j) lfsr(j, 11000, 0.5, 0, 0);
      ASSERT_NE(lfsr.reg, 0u) << seed;
    }
  }
  // The extreme draws: R = 0 gives register 1, R just below 1 the widest register.
  struct Case {
    double r;
    uint32_t reg;
  };
  // The second r is 1 - 2^-32. Times 127 it stays just below 127, so floor gives 126 and the
  // register 127; the + 1 is what keeps r = 0 from giving an empty register.
  for (const Case& c : {Case{0.0, 1u}, Case{0.9999999997671694, 127u}}) {
    EXPECT_EQ(static_cast<uint32_t>(std::floor(c.r * 127)) + 1, c.reg);
  }
}

TEST(Engines, MorphChoosesItsTableSetByPitch) {
  Rng rand = rng(0);
  Morph morph(EngineSetup{flavor, event, 440, rand});
  // Phase and the other arguments are held still, so a different result can only come from the
  // pitch.
  auto at = [&](double hz) { return morph(0, hz, 0.3, 0.4, 0); };
  // Piecewise constant in pitch, changing exactly at the set boundaries.
  for (double boundary : {20640.0 / 27, 20640.0 / 15, 20640.0 / 7}) {
    // Both pitches lie below the boundary and share a table set; the next line steps across it and
    // must see a change.
    EXPECT_EQ(at(boundary * 0.999), at(boundary * 0.99)) << boundary;
    EXPECT_NE(at(boundary * 1.0001), at(boundary * 0.9999)) << boundary;
  }
  // The last boundary is about 2949 Hz, so everything from there up uses one set.
  EXPECT_EQ(at(3000), at(11000));
  EXPECT_NEAR(20640.0 / 27, 764.44, 0.01);
  EXPECT_NEAR(20640.0 / 7, 2948.57, 0.01);
}

TEST(Engines, BitseqPatternFollowsDuty) {
  struct Case {
    double duty;
    size_t steps;
  };
  // Duty is split into thirds, each starting at its lower bound: 0.333 still gives 8 steps, 1/3
  // already 12. A duty above 1 stays at the longest pattern.
  for (const Case& c : {Case{0.1, 8}, Case{0.333, 8}, Case{1.0 / 3, 12}, Case{0.6, 12}, Case{2.0 / 3, 16},
                        Case{0.8, 16}, Case{1.5, 16}}) {
    Rng rand = rng(0);
    Flavor f = flavor;
    f.duty = c.duty;
    Bitseq bitseq(EngineSetup{f, event, 440, rand});
    EXPECT_EQ(bitseq.pattern.size(), c.steps) << c.duty;
    // The mean is removed: over a cycle of the phase the output averages to about 0.
    double sum = 0;
    // The phase repeats every 480 samples (100 Hz at 48 kHz), so the sum covers 100 whole cycles
    // and no partial one biases the average.
    for (int j = 0; j < 48000; ++j) sum += bitseq(j, 100, (j % 480) / 480.0, 0, 0);
    EXPECT_NEAR(sum / 48000, 0, 0.02) << c.duty;
  }
}

TEST(Engines, PartialsAboveTheLimitsAreDropped) {
  Rng rand = rng(4);
  // additive: at 11000 Hz only the fundamental is below 21120 Hz.
  Additive additive(EngineSetup{flavor, event, 11000, rand});
  // The second partial would be at 22000 Hz, above the limit, which leaves a plain sine that can
  // be written out here.
  for (double phase : {0.1, 0.35, 0.8})
    EXPECT_NEAR(additive(0, 11000, phase, 0.5, 0), 1.08 * 0.82 * std::sin(tau * phase), 1e-12);
  // modal: at 20000 Hz only partial 0 is at or below 21600 Hz; at 11000 Hz a second one sounds.
  auto modalRun = [&](double hz) {
    // A fresh generator with a fixed seed for each run, so the starting phase can be reproduced
    // outside the engine.
    Rng r = rng(9);
    Modal modal(EngineSetup{flavor, event, hz, r});
    std::vector<double> v;
    for (int j = 0; j < 200; ++j) v.push_back(modal(j, hz, 0, 0, j / 48000.0));
    return v;
  };
  Rng r = rng(9);
  // Repeats the engine's first draw: same seed, same value, scaled to a starting phase between 0
  // and 0.4 of a cycle.
  const double start = 0.4 * r();
  const std::vector<double> alone = modalRun(20000);
  for (int j = 0; j < 200; ++j) {
    // The phase moves on before the sample is taken, hence j + 1: sample 0 is already 20000 /
    // 48000 = 0.4167 of a cycle past the start.
    const double phase = std::fmod(start + (j + 1) * 20000.0 / 48000, 1.0);
    const double fade = std::exp(-j / 48000.0 * (4 + 6 * flavor.decay));
    ASSERT_NEAR(alone[static_cast<size_t>(j)], 0.84 * 0.56 * std::sin(tau * phase) * fade, 1e-9) << j;
  }
  const std::vector<double> two = modalRun(11000);
  double biggest = 0;
  for (double v : two) biggest = std::max(biggest, std::fabs(v));
  EXPECT_GT(biggest, 0.84 * 0.56 * 1.05);  // more than the fundamental alone can reach
}

// The block renderers must give the per-sample results bit for bit: the synthesizer uses
// them, and the per-sample form is the one that reads like the formulas. The pitch climbs
// past every alias limit, the main phase wraps, and the blocks come in uneven lengths.
TEST(Engines, BlockRenderingMatchesSampleBySampleBitForBit) {
  // The usual flavor, then two with values near or at the ends, where a block renderer's shortcuts
  // would differ first.
  const Flavor flavors[] = {flavor, Flavor{0.1, 0.9, 0.05, 4.3, 0.95}, Flavor{1, 0, 1, 0, 0}};
  // Lengths of 1, 3 and 17 leave remainders for vectorized loops, and 256 is the longest used.
  // They add up to 3036 samples, so state must carry over 14 block joins.
  const int counts[] = {256, 1, 255, 256, 17, 256, 256, 200, 256, 256, 256, 256, 256, 256, 3};
  for (const char* voice : {"modal", "fm3", "additive", "grains", "formant", "comb", "noiseFM"}) {
    for (const Flavor& f : flavors) {
      Patch p = patch("alert", voice, 0, 100, 77);
      p.flavor = f;
      // Two generators with one seed: each engine draws from its own, and their states are
      // compared at the end.
      Rng slowRand = rng(5), fastRand = rng(5);
      auto slow = extraOsc(voice, p, event, 440, slowRand);
      auto fast = extraOsc(voice, p, event, 440, fastRand);
      ASSERT_TRUE(slow && fast) << voice;
      std::vector<double> hz, phase, u, t, expected, got;
      int total = 0;
      for (int c : counts) total += c;
      double ph = 0;
      for (int j = 0; j < total; ++j) {
        const double uj = j / (total - 1.0);
        // The exponential part rises from 20 to about 14480, so the cap holds the end of the sweep
        // at 11000.
        hz.push_back(std::fmin(11000, 20 * std::exp2(uj * 9.5) + 300 * std::sin(j * 0.01)));
        ph = std::fmod(ph + hz.back() / 48000, 1.0);
        phase.push_back(ph);
        u.push_back(uj);
        t.push_back(j / 48000.0);
      }
      // Samples must be asked for in order, because an engine keeps state from one call to the
      // next.
      std::visit(
          [&](auto& e) {
            for (int j = 0; j < total; ++j) {
              const size_t k = static_cast<size_t>(j);
              expected.push_back(e(j, hz[k], phase[k], u[k], t[k]));
            }
          },
          *slow);
      got.resize(expected.size());
      std::visit(
          [&](auto& e) {
            // The visitor is compiled for every engine in the variant, including those without
            // block(). The requires test keeps the call out of those, and a listed voice that
            // lands there fails the test.
            if constexpr (requires { e.block(EngineBlock{}, got.data()); }) {
              int j0 = 0;
              for (int c : counts) {
                const size_t k = static_cast<size_t>(j0);
                // The pointers start at the block's first sample, while j0 tells the engine where
                // that sample lies in the whole sound.
                e.block(EngineBlock{j0, c, &hz[k], &phase[k], &u[k], &t[k]}, &got[k]);
                j0 += c;
              }
            } else {
              ADD_FAILURE() << voice << " renders no blocks";
            }
          },
          *fast);
      // Bits are compared rather than values, since == would let +0 and -0 pass as equal.
      for (size_t k = 0; k < expected.size(); ++k)
        ASSERT_EQ(poly::bitCast<uint64_t>(got[k]), poly::bitCast<uint64_t>(expected[k]))
            << voice << " sample " << k << ": " << got[k] << " vs " << expected[k];
      // Equal output is not enough: an extra draw would shift the randomness of whatever uses the
      // generator next.
      EXPECT_EQ(slowRand.s, fastRand.s) << voice;
    }
  }
}

TEST(Engines, EventsAtTheSamePlaceAndPitchShareTheirRandomness) {
  Patch p = patch("teleport", "grains", 0, 100, 31);
  Event e = p.events.front();
  Event same = e;
  // Where the event glides to and when it ends leave the seed alone; a change of the starting
  // pitch by as little as 1/4096 gives a new one.
  same.to = e.to + 5;
  same.end = e.end * 0.5;
  EXPECT_EQ(eventSeed(p, e), eventSeed(p, same));
  Event nudged = e;
  nudged.from += 1.0 / 4096;
  EXPECT_NE(eventSeed(p, e), eventSeed(p, nudged));

  // Two copies of one grain event at half level sound as the single event at full level.
  Patch single = p;
  single.events = {e};
  Patch doubled = single;
  doubled.events = {e, e};
  // The two halves add up to the whole only because both copies draw the same grains. With
  // separate random streams they would overlap differently.
  doubled.events[0].level = doubled.events[1].level = e.level / 2;
  const std::vector<float> a = synth(single), b = synth(doubled);
  for (size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], 1e-6) << i;
}

// The samples must match exactly, so no trace of the recipe's voice may remain once every event
// names its own. Each pair is tried in both directions.
TEST(Engines, AnEventsOwnVoiceOverridesTheRecipeVoiceEitherWay) {
  for (auto [recipeVoice, eventVoice] : {std::pair<std::string_view, std::string_view>{"pluck", "sine"},
                                         {"sine", "pluck"},
                                         {"fm3", "noise"},
                                         {"noise", "fm3"}}) {
    Patch mixed = patch("coin", recipeVoice, 0, 100, 12);
    for (Event& e : mixed.events) e.voice = std::string(eventVoice);
    Patch plain = patch("coin", eventVoice, 0, 100, 12);
    EXPECT_EQ(synth(mixed), synth(plain)) << recipeVoice << " / " << eventVoice;
  }
}

TEST(Engines, AnyUnlistedVoiceKeyRendersAsGrains) {
  Patch grains = patch("coin", "grains", 0, 100, 6);
  Patch unknown = grains;
  unknown.voice = "noSuchEngine";
  EXPECT_EQ(synth(unknown), synth(grains));
  Rng rand = rng(0);
  // A base waveform yields no extra engine at all, while an unknown key falls through to grains.
  // The narrower extendedOsc gives nothing for "pluck", which extraOsc's callers get by another
  // branch.
  EXPECT_FALSE(extraOsc("saw", grains, grains.events.front(), 440, rand).has_value());
  EXPECT_TRUE(std::holds_alternative<Grains>(*extraOsc("noSuchEngine", grains, grains.events.front(), 440, rand)));
  EXPECT_TRUE(std::holds_alternative<XorPulse>(*extraOsc("xor", grains, grains.events.front(), 440, rand)));
  const EngineSetup setup{grains.flavor, grains.events.front(), 440, rand};
  EXPECT_FALSE(extendedOsc("pluck", setup).has_value());
  EXPECT_TRUE(std::holds_alternative<NoiseFm>(*extendedOsc("noiseFM", setup)));
}

TEST(EngineMenus, GroupsHoldEveryVoiceOnceAndEveryEngineHasCaptions) {
  // A multiset keeps duplicates. With equal totals and a count of 1 for each voice, no key can be
  // repeated or unknown.
  std::multiset<std::string_view> grouped;
  for (const EngineGroup& g : engineGroups())
    for (std::string_view key : g.members) grouped.insert(key);
  ASSERT_EQ(grouped.size(), voices().size());
  for (const Voice& v : voices()) EXPECT_EQ(grouped.count(v.key), 1u) << v.key;
  EXPECT_EQ(engineGroups()[0].label.ja, "基本波形");
  EXPECT_EQ(engineGroups()[3].members.back(), "noiseFM");

  // Voices are listed with the base ones first, so the index baseVoiceCount starts the engines,
  // each of which needs one row.
  ASSERT_EQ(engineParams().size(), voices().size() - baseVoiceCount);
  for (size_t i = baseVoiceCount; i < voices().size(); ++i) {
    const std::string_view key = voices()[i].key;
    const auto rows = std::count_if(engineParams().begin(), engineParams().end(),
                                    [&](const EngineParam& row) { return row.voice == key; });
    EXPECT_EQ(rows, 1) << key;
    // This is the caption the base voices get; an engine showing it would have missed its own row.
    EXPECT_NE(engineParam(key).ratio.en, "FM ratio (×100)") << key;
  }
  for (std::string_view base : {"pulse", "fm", "saw", "noise"}) {
    EXPECT_EQ(engineParam(base).duty.en, "Pulse width (%)");
    EXPECT_EQ(engineParam(base).ratio.ja, "FM倍率（×100）");
  }
}

}  // namespace
}  // namespace plinkwell
