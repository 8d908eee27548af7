/*
 * Builds a recipe from a seed: one of four event builders fills the event list, then the effects,
 * length and flavor are set. A purpose with a base skips all this and goes to the pattern bank.
 * The builders and the flavor share one generator, so adding, dropping or moving a draw changes
 * every value drawn after it for the same seed.
 */
#include "engine/classic_patch.h"

#include <array>
#include <string>

#include "engine/kinds.h"
#include "engine/numbers.h"
#include "engine/pattern_bank.h"
#include "engine/rng.h"

namespace plinkwell {
namespace {

// Within one event the values are drawn in the order the fields are assigned here; the
// order of draws is part of the behaviour.

void jumpEvents(Rng& R, std::vector<Event>& out) {
  const int count = R.integer(1, 4);
  const int rise = 10 + R.integer(0, 13);
  for (int j = 0; j < count; ++j) {
    const bool lastHop = j == count - 1;
    Event e;
    // With 4 hops, the second starts at 0.25, shifted by at most 0.0125 either way.
    e.start = j == 0 ? 0 : static_cast<double>(j) / count + 0.10 * (R() - 0.5) / count;
    // A hop before the last lasts at most 0.81 / count, while starts shift by at most 0.05 /
    // count, so it ends before the next one begins.
    e.end = lastHop ? 0.86 + 0.14 * R() : e.start + (0.58 + 0.23 * R()) / count;
    e.from = static_cast<double>(j) * rise / count + R.integer(-3, 2);
    e.to = e.from + (j == 0 ? 0.65 * rise : static_cast<double>(rise) / count + 5) * (0.72 + 0.55 * R());
    e.level = 1 - 0.14 * j;
    e.curve = 0.45 + 1.85 * R();
    out.push_back(e);
  }
}

void arpeggioEvents(Rng& R, bool coin, std::vector<Event>& out) {
  static constexpr std::array<std::array<double, 6>, 4> scales{{
      {0, 4, 7, 12, 16, 19},
      {0, 5, 7, 12, 17, 19},
      {0, 3, 7, 10, 12, 19},
      {0, 7, 12, 14, 19, 24},
  }};
  const auto& scale = scales[static_cast<size_t>(R.integer(0, 3))];
  const int count = coin ? R.integer(2, 4) : R.integer(3, 6);
  const double swing = 0.18 * R();
  // Dividing by count + 0.6 leaves the last note extra room: with 3 notes it starts at 2 / 3.6,
  // about 0.56, and runs to 1. Odd notes come late by the swing.
  auto pos = [&](int k) { return k / (count + 0.6) + (k % 2 == 1 ? swing / count : 0.0); };
  for (int j = 0; j < count; ++j) {
    const bool last = j == count - 1;
    Event e;
    e.from = scale[static_cast<size_t>(j)];
    // The first and last notes skip this draw through the short circuit, so the order of the
    // conditions matters.
    if (j != 0 && !last && R() < 0.18) e.from += 2;
    e.start = pos(j);
    e.end = last ? 1 : pos(j) + (pos(j + 1) - pos(j)) * (0.66 + 0.29 * R());
    e.to = last ? e.from + 2 * R() : e.from;
    e.level = last ? 1 : 0.68 + 0.22 * R();
    e.curve = 0.8 + 0.6 * R();
    out.push_back(e);
  }
}

void blastEvents(Rng& R, bool hit, std::vector<Event>& out) {
  const int count = hit ? R.integer(1, 3) : R.integer(1, 4);
  for (int j = 0; j < count; ++j) {
    Event e;
    e.start = j == 0 ? 0 : j * (0.11 + 0.085 * R());
    // A late event can overrun: a start of 0.585 plus a length of 0.56 would give 1.145, so the
    // end is held to 1.
    e.end = j == 0 ? 0.86 + 0.14 * R() : std::fmin(1, e.start + 0.24 + 0.32 * R());
    e.from = R.integer(0, 8) - 2 * j;
    e.to = -11 - 13 * R();
    e.level = j == 0 ? 1 : 0.32 + 0.19 * R();
    e.curve = 0.45 + 0.8 * R();
    out.push_back(e);
  }
}

void spacedEvents(Rng& R, std::string_view kind, std::vector<Event>& out) {
  const bool select = kind == "select", alert = kind == "alert", glitch = kind == "glitch";
  const int count = select ? R.integer(1, 3) : alert ? R.integer(2, 6) : R.integer(3, 9);
  const int anchor = R.integer(-5, 6);
  const int alternate = R.integer(4, 11);
  const double step = 1.0 / count;
  for (int j = 0; j < count; ++j) {
    Event e;
    e.start = j * step;
    // The delay is at most 0.14 of a step and the length at most 0.80, so an event ends before the
    // next step. The first event draws no delay.
    if (j > 0) e.start += 0.14 * step * R();
    if (alert)
      e.from = anchor + (j % 2 == 1 ? alternate : 0);
    else if (select)
      e.from = anchor + j * R.integer(2, 4);
    else
      e.from = R.integer(-14, 16);
    e.end = std::fmin(1, e.start + step * (0.37 + 0.43 * R()));
    e.to = e.from + (glitch ? R.integer(-18, 17) : R.integer(-2, 2));
    e.level = 0.60 + 0.40 * R();
    e.curve = 0.55 + 1.6 * R();
    out.push_back(e);
  }
}

}  // namespace

Patch patch(std::string_view kind, std::string_view voice, double pitch, double len, uint32_t seed) {
  const Kind* info = findKind(kind);
  if (!info) return Patch{};
  // The purpose's own base decides the route, so this must come before the generator is made; seed
  // 25 takes pattern 1.
  if (!info->base.empty()) return patternPatch(kind, voice, pitch, len, seed, static_cast<int>(seed % 12));

  Rng R = rng(seed);
  const double duration = info->length * len / 100;
  Patch p;
  p.kind = std::string(kind);
  p.voice = std::string(voice);
  p.pitch = pitch;
  if (kind == "jump")
    jumpEvents(R, p.events);
  else if (kind == "power" || kind == "coin")
    arpeggioEvents(R, kind == "coin", p.events);
  else if (kind == "boom" || kind == "hit")
    blastEvents(R, kind == "hit", p.events);
  // The builders above add at least one event, so an empty list means that none of them matched
  // the purpose.
  if (p.events.empty()) spacedEvents(R, kind, p.events);
  p.fx = fxDefault();
  p.fx.release = kind == "boom" ? 41 : kind == "power" ? 11 : 8;
  p.n = static_cast<int>(roundHalfUp(duration * rate));
  p.seed = seed;
  // These draws follow the events, so their values also depend on how many draws the events used.
  p.flavor.edge = 0.28 + 0.48 * R();
  p.flavor.grit = 0.20 + 0.55 * R();
  p.flavor.decay = 0.36 + 0.40 * R();
  p.flavor.ratio = 1.38 + 1.29 * R();
  p.flavor.duty = 0.27 + 0.31 * R();
  return p;
}

}  // namespace plinkwell
