/*
 * Builds the interface set by laying fixed phrases over one source recipe. buildFamily hands each
 * member's seed to familyPatch, which works on its own copy of the source, and passes the result
 * to item. referenceFamilyBase makes such a source from trait labels; its events don't matter to
 * the set, because familyPatch replaces them.
 */
#include "reference/family.h"

#include <cmath>
#include <string>

#include "engine/classic_patch.h"
#include "engine/kinds.h"
#include "engine/numbers.h"
#include "engine/rng.h"
#include "reference/family_bases_table.h"

namespace plinkwell {
namespace {

/// The `select` purpose's base frequency, which every member takes.
constexpr double selectHz = 520;

}  // namespace

// The index is used as given, so i must be 0 to 7.
std::string familyFileName(int i) {
  return "vq-ui-" + std::string(familyMembers()[static_cast<size_t>(i)].key) + ".wav";
}

Patch familyPatch(const Patch& base, int i, uint32_t seed) {
  const FamilyMember& m = familyMembers()[static_cast<size_t>(std::clamp(i, 0, familySize - 1))];
  Patch p = base;
  Rng r = rng(seed);
  // Length follows the source only weakly: at 48000 Hz a 0.29 s source gives a factor of about
  // 1.18, and a 1 s source would give 1.82 but is held at 1.52.
  const double scale = clamp(std::pow(base.n / static_cast<double>(rate), 0.35) / 0.55, 0.75, 1.52);
  // Rounds to a whole semitone: a draw of 0.1 gives -1, 0.5 gives 0 and 0.9 gives 1. One draw
  // serves the whole phrase, so its intervals stay intact.
  const double drift = std::floor(2 * r() - 1 + 0.5);
  p.n = static_cast<int>(roundHalfUp(m.recipeSeconds * scale * rate));
  p.kind = "select";
  p.seed = seed;
  // The member keeps its source's absolute register while taking the select purpose.
  const Kind* kind = findKind(base.kind);
  // A source kind at 1040 Hz adds 12 semitones, making up for the lower select base; an unknown
  // kind adds none.
  const double hz = kind ? kind->hz : selectHz;
  p.pitch = clamp(roundHalfUp(base.pitch + 12 * std::log2(hz / selectHz)) + m.pitchOffset, -25, 18);
  p.fx.attack = clamp(p.fx.attack, 1, 11);
  p.fx.release = clamp(p.fx.release, 4, 40);
  p.fx.echo = std::fmin(p.fx.echo, 22);
  p.fx.sweep = clamp(p.fx.sweep, 45, 150);
  p.events.clear();
  for (const FamilyNote& note : m.phrase) {
    Event e;
    e.start = note.start;
    e.end = note.end;
    e.from = note.from + drift;
    e.to = note.to + drift;
    e.level = note.level;
    e.curve = 0.8;
    p.events.push_back(e);
  }
  return p;
}

Patch referenceFamilyBase(const Traits& t, uint32_t seed) {
  const FamilyBaseProfile& profile = familyBaseProfile(t.character);
  const double pitch = t.reg == "low" ? -8 : t.reg == "high" ? 8 : 0;
  Patch p = patch("select", profile.voice, pitch, 100, seed);
  // Labels other than the two named ones take the last value, here 0.29 s.
  const double seconds = t.size == "short" ? 0.13 : t.size == "long" ? 0.48 : 0.29;
  p.n = static_cast<int>(roundHalfUp(seconds * rate));
  p.fx.attack = t.attack == "snap" ? 2 : t.attack == "swell" ? 10 : 5;
  p.fx.release = t.tail == "short" ? 9 : t.tail == "long" ? 37 : 21;
  p.fx.filter = t.bright == "bright" ? 11000 : t.bright == "dark" ? 3100 : 6700;
  p.fx.sweep = 100;
  p.fx.echo = t.tail == "long" ? 12 : 0;
  p.fx.drive = profile.drive;
  p.fx.noise = profile.noise;
  p.fx.bits = profile.bits;
  p.flavor.decay = t.tail == "short" ? 0.82 : t.tail == "long" ? 0.31 : 0.56;
  p.flavor.edge = profile.edge;
  if (t.character == "metal") p.flavor.ratio = 2.67;
  return p;
}

std::vector<Entry> buildFamily(const Patch& source, std::span<const uint32_t, familySize> seeds, Lang lang) {
  std::vector<Entry> set;
  for (int i = 0; i < familySize; ++i) {
    const uint32_t seed = seeds[static_cast<size_t>(i)];
    set.push_back(
        item(familyPatch(source, i, seed), seed, std::string(familyMembers()[static_cast<size_t>(i)].name(lang))));
  }
  return set;
}

}  // namespace plinkwell
