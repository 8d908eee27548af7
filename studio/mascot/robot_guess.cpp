// robotGuess: the turn arithmetic over the catalogue and the recipes it makes.
#include "mascot/robot_guess.h"

#include <cmath>

#include "engine/classic_patch.h"
#include "engine/numbers.h"
#include "engine/rng.h"

namespace plinkwell {

namespace {
// Each is coprime to 20, so turn * step runs through every residue before repeating.
constexpr std::array<uint32_t, 8> robotSteps{1, 3, 7, 9, 11, 13, 17, 19};
}  // namespace

// For "ab" the hash is 31 * 97 + 98 = 3105; empty text gives 0.
uint32_t robotTextHash(std::u32string_view text) {
  uint32_t hash = 0;
  for (char32_t c : text) hash = 31u * hash + static_cast<uint32_t>(c);  // wraps modulo 2^32
  return hash;
}

// For hash 3105, turn 2, slot 0: the salt is 3105, the step index (3105 >> 3) & 7 = 4 picks step
// 11, and (3105 + 22) % 20 = 7. The sum is 64-bit because a wrap at 2^32, which is no multiple of
// 20, would break the cycle.
int robotVariant(uint32_t hash, int turn, int slot) {
  const unsigned i = static_cast<unsigned>(slot);
  const uint64_t salt = hash >> (8u * i);
  const uint64_t step = robotSteps[(hash >> (5u * i + 3u)) & 7u];
  const uint64_t t = static_cast<uint64_t>(turn < 0 ? 0 : turn);
  return static_cast<int>((salt + t * step) % robotBankSize);
}

int nextRobotTurn(std::optional<int> previous) {
  if (!previous) return 0;
  const int next = (*previous + 1) % robotBankSize;
  return next < 0 ? 0 : next;
}

// NaN is caught first because it has no place in the range; infinities clamp to the nearer limit.
double robotPace(double pacing) { return std::isnan(pacing) ? 1.0 : clamp(pacing, 0.65, 1.65); }

// One generator supplies the length jitter first, then an end pitch and a curve for each event. An
// added or reordered draw would change what an existing seed produces.
Patch robotPatch(const RobotEntry& entry, uint32_t seed, double pace, size_t codePoints) {
  Rng r = rng(seed);
  Patch p = patch(entry.kind, entry.voice, entry.pitch, 100, seed);
  p.n = static_cast<int>(roundHalfUp(static_cast<double>(rate) * entry.ms / 1000.0 * pace * (0.94 + 0.12 * r())));
  // Code point counts with remainder 0 to 4 give -1.2, -0.6, 0, 0.6 and 1.2 semitones, added to
  // the starting pitch only.
  const double shift = 0.6 * (static_cast<double>(codePoints % 5) - 2.0);
  p.events.clear();
  for (size_t j = 0; j < entry.events.size(); ++j) {
    const RobotEvent& e = entry.events[j];
    Event ev;
    ev.start = e.start;
    ev.end = e.end;
    ev.from = e.from + shift;
    ev.to = e.to + (r() - 0.5) * 2.0;  // drawn before the curve, per event
    ev.level = 1.0 - 0.085 * static_cast<double>(j);
    ev.curve = 0.8 + 0.55 * r();
    p.events.push_back(ev);
  }
  return p;
}

// Text and turn alone pick the entries; the seeds vary only the recipes made from them. Slot i
// pairs bank i with seed i.
std::array<RobotPick, 3> robotGuess(std::u32string_view text, int turn, const std::array<uint32_t, 3>& seeds,
                                    double pacing) {
  const uint32_t hash = robotTextHash(text);
  const double pace = robotPace(pacing);
  std::array<RobotPick, 3> picks{};
  for (int i = 0; i < 3; ++i) {
    RobotPick& pick = picks[static_cast<size_t>(i)];
    pick.slot = i;
    pick.variant = robotVariant(hash, turn, i);
    const RobotEntry& entry = robotCatalog()[static_cast<size_t>(i)][static_cast<size_t>(pick.variant)];
    pick.p = robotPatch(entry, seeds[static_cast<size_t>(i)], pace, text.size());
  }
  return picks;
}

}  // namespace plinkwell
