// randomDirections: every number comes from one generator, drawn in a fixed order, so a seed
// always rolls the same three sounds.
#include "engine/dice.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/kinds.h"
#include "engine/numbers.h"
#include "engine/pattern_bank.h"
#include "engine/rng.h"

namespace plinkwell {
namespace {

/// range(a, b) = round(a + r·(b − a)).
double range(Rng& R, double a, double b) { return roundHalfUp(a + R() * (b - a)); }

/// Index min(length − 1, floor(r·length)): r is below 1, but the guard keeps a pick in bounds.
size_t pick(Rng& R, size_t length) {
  // The length must be at least 1: for 0, length − 1 wraps round and the returned index 0 names no
  // element.
  return std::min(length - 1, static_cast<size_t>(std::floor(R() * static_cast<double>(length))));
}

}  // namespace

std::string diceDescription(const DiceCandidate& candidate, Lang lang) {
  std::string s(candidate.patternName(lang));
  s += " · ";
  s += candidate.familyName(lang);
  return s;
}

int diceFace(uint32_t seed) { return static_cast<int>(seed % 6u) + 1; }

Result<std::array<DiceCandidate, 3>> randomDirections(std::string_view scope, std::string_view fixed, uint32_t seed) {
  const bool locked = scope == "locked";
  if (!locked && scope != "all") return Result<std::array<DiceCandidate, 3>>::failure("scope: expected all or locked");
  // The fixed purpose is checked only when locked; with scope "all" it is not used.
  if (locked && !findBankRow(fixed))
    return Result<std::array<DiceCandidate, 3>>::failure("kind: unknown purpose \"" + std::string(fixed) + "\"");

  Rng R = rng(seed);
  std::vector<std::string_view> urn;
  for (const Kind& k : kinds()) urn.push_back(k.key);

  // Shuffles from the end. Draws of 0.5 and 0.2 swap places 2 and 1, then 1 and 0, giving {2, 0,
  // 1}.
  std::array<int, 3> types{0, 1, 2};
  for (int i = 2; i >= 1; --i) {
    const int j = static_cast<int>(std::floor(R() * (i + 1)));
    std::swap(types[static_cast<size_t>(i)], types[static_cast<size_t>(j)]);
  }
  // The locked order has its own generator, so it does not disturb the draws below.
  const std::vector<int> lockedPatterns = locked ? pickPatterns(fixed, seed ^ 0x6d97742eu) : std::vector<int>{};

  std::array<DiceCandidate, 3> out;
  for (size_t i = 0; i < 3; ++i) {
    const int t = types[i];
    const TimbreFamily& family = timbreFamilies()[static_cast<size_t>(t)];
    std::string_view kind = fixed;
    if (!locked) {
      const size_t at = pick(R, urn.size());
      kind = urn[at];
      // Removing the picked purpose keeps the three candidates' purposes different.
      urn.erase(urn.begin() + static_cast<std::ptrdiff_t>(at));
    }
    const std::string_view voice = family.voices[pick(R, family.voices.size())];
    // All three pitches and lengths are drawn though only the entry for type t is used, so each
    // type takes the same number of draws here. The braces guarantee left-to-right evaluation,
    // which fixes the draw order.
    const std::array<double, 3> pitches{range(R, -15, -7), range(R, -4, 5), range(R, 7, 14)};
    const std::array<double, 3> lengths{range(R, 119, 183), range(R, 83, 121), range(R, 53, 86)};
    const BankRow* row = findBankRow(kind);
    const int pattern =
        locked ? lockedPatterns[i] : static_cast<int>(std::floor(R() * static_cast<double>(row->patterns.size())));
    // Scales the draw to the full 32-bit range: 0.5 gives 2147483648. As the draw is below 1, the
    // product stays below 2^32 and fits the cast.
    const uint32_t recipeSeed = static_cast<uint32_t>(std::floor(R() * 4294967296.0));
    Patch p = patternPatch(kind, voice, pitches[static_cast<size_t>(t)], lengths[static_cast<size_t>(t)], recipeSeed,
                           pattern);
    // The types draw different numbers of effect values, two for type 1 and three for the others,
    // so the shuffled order also affects what later candidates draw.
    if (t == 0) {
      p.fx.filter = range(R, 2600, 5400);
      p.fx.attack = range(R, 3, 10);
      p.fx.release = range(R, 18, 52);
    } else if (t == 1) {
      p.fx.sweep = range(R, 82, 153);
      p.fx.drive = range(R, 6, 31);
    } else {
      p.fx.bits = range(R, 5, 9);
      p.fx.noise = range(R, 25, 62);
      p.fx.echo = range(R, 2, 28);
    }
    out[i] = DiceCandidate{std::move(p), t, pattern, patternBankLabel(kind, pattern), family.name};
  }
  return out;
}

std::array<bool, 5> refillDiceBag(uint32_t seed, bool afterMascotTurn) {
  Rng R = rng(seed);
  std::array<bool, 5> bag{};
  // Either branch takes one draw. A draw of 0.5 gives index 3 after a mascot turn and index 2
  // otherwise; index 0 is possible only in the second case.
  const size_t at = afterMascotTurn ? 1 + pick(R, 4) : pick(R, 5);
  bag[at] = true;
  return bag;
}

}  // namespace plinkwell
