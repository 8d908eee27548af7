/*
 * Turns a base patch into one of three variations using random draws from a generator made from
 * `seed`. Both paths start from a copy of the base, so fields they do not assign carry over. The
 * near path nudges timbre and effects around the base values, while the bold one takes most
 * targets from a style row and also reshapes the events. Adding, removing or reordering a draw
 * changes what existing seeds produce.
 */
#include "engine/variations.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/numbers.h"
#include "engine/poly_math.h"
#include "engine/rng.h"
#include "engine/variation_styles.h"

namespace plinkwell {
namespace {

// Same order as the rows of boldStyles(), since one index selects both.
constexpr std::array<Label, 3> wideLabels{{
    {"Low & full", "低く太く"},
    {"High & sharp", "高く鋭く"},
    {"Broken texture", "崩した質感"},
}};
constexpr std::array<Label, 3> nearLabels{{
    {"Variation A", "派生 A"},
    {"Variation B", "派生 B"},
    {"Variation C", "派生 C"},
}};

// With a centred draw of 0.5, index 0 and amount 50 move an edge of 0.5 to 0.5 - 0.30 * 0.5 =
// 0.35. Index 1 leans the other way, and index 2 has no bias but adds grit and noise.
Patch nearMutate(const Patch& base, double amount, uint32_t seed, int index) {
  const double a = amount / 100;
  Rng R = rng(seed);
  const double bias = index == 0 ? -1 : index == 1 ? 1 : 0;
  Patch p = base;
  Flavor& f = p.flavor;
  f.edge = clamp(f.edge + (0.30 * bias + 0.28 * (R() - 0.5)) * a, 0.04, 0.96);
  f.grit = clamp(f.grit + ((index == 2 ? 0.48 : 0.22 * bias) + 0.15 * (R() - 0.5)) * a, 0.04, 0.96);
  f.decay = clamp(f.decay + (-0.37 * bias + 0.19 * (R() - 0.5)) * a, 0.05, 0.95);
  f.ratio = clamp(f.ratio + 0.41 * (R() - 0.5) * a, 1.14, 3.1);
  f.duty = clamp(f.duty + (0.11 * bias + 0.11 * (R() - 0.5)) * a, 0.13, 0.69);
  p.fx.filter = roundHalfUp(clamp(p.fx.filter * (index == 0 ? 1 - 0.66 * a : 1), 120, 18000));
  p.fx.drive = clamp(p.fx.drive + (index == 1 ? 40 * a : 0), 0, 100);
  p.fx.noise = clamp(p.fx.noise + (index == 2 ? 30 * a : 0), 0, 100);
  return p;
}

}  // namespace

const std::array<Label, 3>& wideVariationLabels() { return wideLabels; }
const std::array<Label, 3>& nearVariationLabels() { return nearLabels; }

Patch mutate(const Patch& base, double amount, uint32_t seed, int index, bool wide) {
  return wide ? wideMutate(base, amount, seed, index) : nearMutate(base, amount, seed, index);
}

Patch wideMutate(const Patch& base, double amount, uint32_t seed, int index) {
  const BoldStyle& s = boldStyles()[static_cast<size_t>(clamp(index, 0, 2))];
  // Even small amounts stay bold: 10 gives 0.352 and 100 gives 1.
  const double a = 0.28 + 0.72 * amount / 100;
  Rng R = rng(seed);
  auto D = [&] { return 2 * R() - 1; };
  Patch p = base;

  // Leaving out the base's voice guarantees a new one. The three voices of a row differ, so at
  // least two remain to pick from.
  std::vector<std::string_view> route;
  for (std::string_view v : s.route)
    if (v != base.voice) route.push_back(v);
  p.voice = std::string(route[static_cast<size_t>(std::floor(R() * static_cast<double>(route.size())))]);

  p.fx.filter = roundHalfUp(s.filterBase * (0.8 + 0.5 * R()));
  p.fx.bits = index == 0 ? 16 : index == 1 ? 14 : roundHalfUp(9 - 5 * a);
  p.fx.drive = roundHalfUp((index == 0 ? 55 : index == 1 ? 38 : 76) * a);
  p.fx.noise = roundHalfUp((index == 0 ? 9 : index == 1 ? 6 : 46) * a);
  p.fx.echo = index == 1 ? 0 : roundHalfUp((index == 0 ? 20 : 48) * a);
  p.fx.attack = roundHalfUp(s.attackBase + 3 * R());
  p.fx.release = roundHalfUp(s.releaseBase * (0.7 + 0.6 * R()));
  p.fx.sweep = roundHalfUp(s.sweepBase + 28 * a * D());

  const double k = s.timeExponent;
  // An exponent below 1 moves times later: with 0.67 and a = 1, 0.5 becomes about 0.63. The end is
  // clamped against the new start, so that must be set first; the cap of 0.95 leaves room for the
  // minimum length of 0.025.
  for (Event& e : p.events) {
    e.start = clamp(e.start + (poly::pow(e.start, k) - e.start) * a, 0, 0.95);
    e.end = clamp(e.end + (poly::pow(e.end, k) - e.end) * a, e.start + 0.025, 1);
    const double bend = (s.bendBase + 3 * D()) * a;
    e.from = clamp(e.from + bend, -32, 34);
    e.to = clamp(e.to + bend + 5 * a * D(), -35, 38);
    e.curve = clamp(e.curve + 0.75 * a * D(), 0.25, 3);
  }

  // An event from 0.5 to 1 with a draw of 0.5 is cut at 0.765, and the tail starts at 0.8. For
  // very short events fmin keeps the tail start 0.004 before its end. push_back may invalidate
  // `last`, so it comes after the final use.
  if (s.splitLast && !p.events.empty()) {
    Event& last = p.events.back();
    const double cut = last.start + (last.end - last.start) * (0.49 + 0.08 * R());
    Event tail = last;
    tail.start = std::fmin(last.end - 0.004, cut + 0.035);
    tail.from = clamp(last.from - 6 * a, -36, 40);
    tail.to = clamp(last.to - 12 * a, -36, 40);
    tail.level = 0.49;
    last.end = cut;
    last.level *= 0.82;
    p.events.push_back(tail);
  }

  p.pitch = roundHalfUp(clamp(base.pitch + (s.transposeBase + 2 * D()) * a, -30, 30));
  p.n = static_cast<int>(roundHalfUp(clamp(base.n * (1 + (s.lengthBase + 0.14 * D()) * a), 1920, 153600)));
  p.flavor = Flavor{s.edge, s.grit, s.decay, 1.3 + 1.8 * R(), s.duty};
  return p;
}

}  // namespace plinkwell
