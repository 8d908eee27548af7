// The incremental renderer against whole renders, over random edit sequences.
#include "engine/incremental_synth.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/kinds.h"
#include "engine/rng.h"
#include "engine/synth.h"
#include "engine/voices.h"

namespace plinkwell {
namespace {

/// Equal sample for sample, bit for bit (a -0 against +0 counts as a difference).
::testing::AssertionResult sameBits(const std::vector<float>& a, const std::vector<float>& b) {
  // The lengths are compared first so that the loop can index both vectors by a's size. Comparing
  // bytes also makes two NaNs with the same bit pattern count as equal, which == would not.
  if (a.size() != b.size()) return ::testing::AssertionFailure() << "lengths " << a.size() << " and " << b.size();
  for (size_t i = 0; i < a.size(); ++i)
    if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0)
      return ::testing::AssertionFailure() << "sample " << i << ": " << a[i] << " against " << b[i];
  return ::testing::AssertionSuccess();
}

/// Overlapping events, some with their own voice, so sums round between events.
Patch startRecipe(std::string_view voice, Rng& r) {
  Patch p;
  // The upper bound of integer() is included, so size() - 1 reaches the last kind without running
  // past it.
  p.kind = std::string(kinds()[static_cast<size_t>(r.integer(0, static_cast<int>(kinds().size()) - 1))].key);
  p.voice = std::string(voice);
  p.fx = fxDefault();
  p.fx.noise = r() < 0.5 ? 0 : 30 * r();
  p.n = r.integer(3000, 6000);
  p.seed = static_cast<uint32_t>(r.integer(0, 1 << 30));
  // Draws inside braces are made left to right, so the five flavor values come from fixed places
  // in the random sequence.
  p.flavor = {r(), r(), r(), 0.5 + 2 * r(), 0.1 + 0.8 * r()};
  for (int i = r.integer(2, 5); i > 0; --i) {
    Event e;
    e.start = 0.5 * r();
    // A start near 0.5 with the longest span ends near 1.2, so some events run past 1, where a
    // full-length event stops.
    e.end = e.start + 0.1 + 0.6 * r();
    e.from = 24 * r() - 12;
    e.to = 24 * r() - 12;
    e.level = 0.2 + r();
    e.curve = 0.5 + 2 * r();
    p.events.push_back(e);
  }
  return p;
}

// The range 0 to 29 is written out, so voices() must hold at least 30 entries.
std::string anyVoice(Rng& r) { return std::string(voices()[static_cast<size_t>(r.integer(0, 29))].key); }

/// One random edit of the kinds the editor makes.
void edit(Patch& p, Rng& r) {
  // Needs at least one event, or the upper bound would be -1. startRecipe adds two or more and
  // case 8 leaves the last one in place, so this holds through a run. A second call draws again
  // and may pick another event.
  auto one = [&]() -> Event& { return p.events[static_cast<size_t>(r.integer(0, int(p.events.size()) - 1))]; };
  switch (r.integer(0, 11)) {
    case 0:
      one().level = 1.5 * r();
      break;
    case 1:
      // The right side of an assignment is evaluated first, so the shift is drawn before the event
      // it applies to.
      one().from += r() - 0.5;
      break;
    case 2: {  // position and length of one event, which moves the shared noise for those after it
      Event& e = one();
      e.start = 0.6 * r();
      // About one time in ten the event gets no length at all, with its end equal to its start.
      e.end = r() < 0.1 ? e.start : e.start + 0.05 + 0.7 * r();
      break;
    }
    case 3:
      // An empty optional returns the event to having no voice of its own, so a run crosses that
      // border in both directions.
      one().voice = r() < 0.3 ? std::nullopt : std::optional<std::string>(anyVoice(r));
      break;
    case 4:
      // The factor is drawn inside the loop, so the events get different ones, from 0.5 up to 1.5,
      // and their balance changes with the total.
      for (Event& e : p.events) e.level *= 0.5 + r();
      break;
    case 5:
      for (Event& e : p.events) e.to += 2 * r() - 1;
      break;
    case 6: {
      double* fields[] = {&p.fx.attack, &p.fx.release, &p.fx.sweep, &p.fx.filter,
                          &p.fx.bits,   &p.fx.drive,   &p.fx.echo,  &p.fx.noise};
      // Must keep the order of fields, since k indexes both arrays. The whole array is worked out
      // before one value is used, so this edit also spends draws on the fields it leaves alone.
      const double values[] = {40 * r(),
                               60 * r(),
                               200 * r() - 100,
                               200 + 15000 * r(),
                               double(r.integer(2, 16)),
                               100 * r(),
                               r() < 0.3 ? 0 : 100 * r(),
                               r() < 0.3 ? 0 : 100 * r()};
      const int k = r.integer(0, 7);
      *fields[k] = values[k];
      break;
    }
    case 7:
      // The new event is a copy of one already in the list, which vector::insert allows even when
      // it has to move elements. The size check stops growth at eight events.
      if (p.events.size() < 8) p.events.insert(p.events.begin() + r.integer(0, int(p.events.size())), one());
      break;
    case 8:
      if (p.events.size() > 1) p.events.erase(p.events.begin() + r.integer(0, int(p.events.size()) - 1));
      break;
    case 9:
      p.voice = anyVoice(r);
      break;
    case 10:
      switch (r.integer(0, 4)) {
        case 0:
          p.flavor.edge = r();
          break;
        case 1:
          p.pitch = 12 * r() - 6;
          break;
        case 2:
          // Flips a single bit of the seed. The unsigned 1u keeps the shift defined for bit 31.
          p.seed ^= 1u << r.integer(0, 31);
          break;
        case 3:
          p.n = r.integer(2000, 6000);
          break;
        default:
          p.kind = std::string(kinds()[static_cast<size_t>(r.integer(0, int(kinds().size()) - 1))].key);
      }
      break;
    default:
      p.editGainDb = r() < 0.2 ? std::nullopt : std::optional<double>(-20 + 22 * r());
  }
}

TEST(IncrementalSynth, RandomEditsMatchWholeRendersForEveryVoice) {
  for (const Voice& voice : voices()) {
    // The seed is fixed for a voice, so a failure comes back at the same step on the next run.
    Rng r = rng(0xC0FFEEu ^ static_cast<uint32_t>(voiceIndex(voice.key)));
    Patch p = startRecipe(voice.key, r);
    // One renderer lives through the 40 steps, so anything it wrongly keeps from an earlier recipe
    // shows up against synth(), which gets only the current one. Step 0 compares the start recipe
    // before any edit.
    IncrementalSynth renderer;
    for (int step = 0; step < 40; ++step) {
      ASSERT_TRUE(sameBits(renderer.render(p), synth(p))) << voice.key << ", after edit " << step;
      edit(p, r);
    }
  }
}

/// Three full-length events in one voice, with the noise band heard.
Patch stacked(std::string_view voice) {
  Patch p;
  p.kind = "boom";  // the impact body with the sweeping noise band
  p.voice = std::string(voice);
  p.fx = fxDefault();
  p.fx.noise = 20;
  p.fx.echo = 30;
  p.n = 9600;
  p.seed = 7;
  p.flavor = {0.4, 0.6, 0.3, 1.4, 0.3};
  // The events carry no voice of their own, so a change of p.voice reaches the three of them.
  // Their pitches differ: 0 to 0, 1 to -1 and 2 to -2.
  for (int i = 0; i < 3; ++i) p.events.push_back(Event{0, 1, double(i), double(-i), 0.7, 1, std::nullopt});
  return p;
}

TEST(IncrementalSynth, RunsOnlyTheStagesAChangeReaches) {
  struct Case {
    const char* what;
    void (*change)(Patch&);
    int rendered;
    bool mixed, chained;
  };
  // The expected work shows where a setting enters. Levels and attack need a new mix but no event
  // rendered again, the filter needs just the chain, and the gain needs neither, although the
  // output must still equal a whole render.
  const Case cases[] = {
      {"nothing", [](Patch&) {}, 0, false, false},
      {"one level", [](Patch& p) { p.events[1].level = 0.3; }, 0, true, true},
      {"every level",
       [](Patch& p) {
         for (Event& e : p.events) e.level *= 0.5;
       },
       0, true, true},
      {"attack", [](Patch& p) { p.fx.attack = 20; }, 0, true, true},
      {"one pitch", [](Patch& p) { p.events[1].from = 5; }, 1, true, true},
      {"filter", [](Patch& p) { p.fx.filter = 3000; }, 0, false, true},
      {"gain", [](Patch& p) { p.editGainDb = -6; }, 0, false, false},
      // The shared noise reaches the second and third events from a new point.
      {"first length", [](Patch& p) { p.events[0].end = 0.5; }, 3, true, true},
      {"voice", [](Patch& p) { p.voice = "saw"; }, 3, true, true},
  };
  for (const char* voice : {"pulse", "modal"}) {
    const Patch start = stacked(voice);
    for (const Case& c : cases) {
      // A new renderer per case, filled by one render of the start recipe, so the work counted
      // below comes from this change alone and not from the case before it.
      IncrementalSynth renderer;
      renderer.render(start);
      Patch p = start;
      c.change(p);
      ASSERT_TRUE(sameBits(renderer.render(p), synth(p))) << voice << ": " << c.what;
      // Describes the latest render, so it has to be read after the comparison above has called
      // render(p).
      const IncrementalWork& w = renderer.lastWork();
      EXPECT_EQ(w.eventsRendered, c.rendered) << voice << ": " << c.what;
      EXPECT_EQ(w.mixed, c.mixed) << voice << ": " << c.what;
      EXPECT_EQ(w.chained, c.chained) << voice << ": " << c.what;
    }
  }
}

TEST(IncrementalSynth, EmptyAndUnknownRecipesRenderAsSynthDoes) {
  IncrementalSynth renderer;
  Patch p = stacked("fm");
  renderer.render(p);
  // The plus sign turns each lambda into a plain function pointer. Without it the four would have
  // four different types and could not share one braced list.
  for (auto change : {+[](Patch& q) { q.n = 0; }, +[](Patch& q) { q.kind = "nope"; },
                      +[](Patch& q) { q.events.clear(); }, +[](Patch& q) { q.events[0].end = q.events[0].start; }}) {
    Patch q = p;
    change(q);
    EXPECT_TRUE(sameBits(renderer.render(q), synth(q)));
  }
  // After clear() nothing may be reused, so rendering p again has to count its three events as
  // rendered.
  renderer.clear();
  EXPECT_TRUE(sameBits(renderer.render(p), synth(p)));
  EXPECT_EQ(renderer.lastWork().eventsRendered, 3);
}

TEST(Rng, SkipMovesOnAsThatManyCalls) {
  Rng a = rng(12345), b = rng(12345);
  // Both generators start from one seed. If skip() passed over one value too many or too few, the
  // next draws would differ.
  for (int i = 0; i < 1000; ++i) a();
  b.skip(1000);
  EXPECT_EQ(a(), b());
}

}  // namespace
}  // namespace plinkwell
