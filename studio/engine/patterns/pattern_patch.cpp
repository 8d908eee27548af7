// A recipe from a pattern: the purpose's classic settings with the pattern's events and length.
#include <string>

#include "engine/classic_patch.h"
#include "engine/numbers.h"
#include "engine/pattern_bank.h"
#include "engine/rng.h"

namespace plinkwell {
namespace {

// Its own sub-seed keeps the bank's draws apart from those of the classic recipe, which uses
// `seed` itself.
constexpr uint32_t bankSeedMask = 0x6CE53B41u;

// Interface clicks want a shorter tail than the classic select gives, wins a longer one and
// motors a long spin-down; every other purpose keeps its classic release.
std::optional<double> releaseFor(std::string_view kind) {
  if (kind == "cursor" || kind == "select") return 5;
  if (kind == "clear" || kind == "heal") return 19;
  if (kind == "motor") return 48;
  return std::nullopt;
}

}  // namespace

Patch patternPatch(std::string_view kind, std::string_view voice, double pitch, double len, uint32_t seed, int choice) {
  const BankRow* row = findBankRow(kind);
  if (!row || choice < 0 || choice >= static_cast<int>(row->patterns.size())) return Patch{};
  const Pattern& pattern = row->patterns[static_cast<size_t>(choice)];
  Rng R = rng(seed ^ bankSeedMask);

  // gameOver's classic purpose is cancel, itself derived: patch() goes through the bank once
  // more and ends at the classic select recipe, whose settings are the ones kept here.
  Patch p = patch(row->base.empty() ? kind : row->base, voice, pitch, 100, seed);
  p.kind = std::string(kind);
  const double seconds = clamp(row->duration * pattern.scale * len / 100 * (0.89 + 0.22 * R()), 0.045, 3.2);
  p.n = static_cast<int>(roundHalfUp(seconds * rate));

  p.events.clear();
  for (const GestureRow& g : pattern.rows) {
    Event e;
    const double d = 0.016 * (2 * R() - 1);
    // Exact 0 and 1 stay exact so that a gesture meant to fill the sound still does.
    e.start = g.start == 0 ? 0 : clamp(g.start + d, 0, 0.974);
    e.end = clamp(g.end == 1 ? 1 : g.end + d, e.start + 0.018, 1);
    const double t = 1.15 * (R() - 0.5);
    e.from = g.from + t;
    e.to = g.to + t + 1.2 * (R() - 0.5);
    e.level = g.level * (0.87 + 0.13 * R());
    e.curve = 0.65 + 0.76 * R();
    p.events.push_back(e);
  }

  if (const auto release = releaseFor(kind)) p.fx.release = *release;
  p.editGainDb.reset();
  return p;
}

}  // namespace plinkwell
