#include "reference/family_mix.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/numbers.h"
#include "reference/family.h"

namespace plinkwell {
namespace {

constexpr double samplesPerMs = 48;

double lengthMs(const Layer& layer) { return layer.patch.n / samplesPerMs; }

const FamilyMember& memberAt(int i) { return familyMembers()[static_cast<size_t>(std::clamp(i, 0, familySize - 1))]; }

}  // namespace

Studio familyMixSettings(const Studio& snapshot, int i) {
  const FamilyMember& member = memberAt(i);
  Studio out = snapshot;
  double total = 1;
  for (const Layer& layer : snapshot.layers) total = std::max(total, layer.offset + lengthMs(layer));
  const double baseSpan = clamp(std::pow(total / 1000, 0.21) / 0.85, 0.79, 1.30);
  const double desired = member.mixMs * baseSpan;
  const size_t m = member.phrase.size();
  for (size_t l = 0; l < out.layers.size(); ++l) {
    const Layer& old = snapshot.layers[l];
    Layer& layer = out.layers[l];
    Patch& p = layer.patch;
    // Readers give every recipe at least one sample; the floor only keeps the ratios finite.
    const double oldMs = std::max(lengthMs(old), 1 / samplesPerMs);
    layer.offset = roundHalfUp(desired * old.offset / total * 0.69);
    // clamp lets the upper bound win when it falls below the lower one.
    const double length =
        clamp(desired * (0.28 + 0.72 * oldMs / total), desired * 0.28, std::max(13.0, desired - layer.offset));
    p.n = static_cast<int>(roundHalfUp(length * samplesPerMs));
    p.pitch = clamp(old.patch.pitch + member.pitchOffset, -30, 30);
    p.fx.attack = clamp(roundHalfUp(old.patch.fx.attack * length / oldMs), 1, 33);
    p.fx.release = clamp(roundHalfUp(old.patch.fx.release * length / oldMs), 1, 130);
    const std::vector<Event>& given = old.patch.events;
    // Without events there is no register or shape to take, and the layer stays as silent
    // as it was in the mix.
    if (given.empty()) continue;
    const double reg = clamp(given.front().from, -14, 14);
    std::vector<Event> events;
    for (size_t j = 0; j < m; ++j) {
      const FamilyNote& note = member.phrase[j];
      const Event& model = given[std::min(given.size() - 1, j * given.size() / m)];
      Event e;
      e.start = note.start;
      e.end = note.end;
      e.from = clamp(reg + note.from, -36, 40);
      e.to = clamp(reg + note.to, -36, 40);
      e.level = note.level * (0.7 + 0.3 * model.level);
      e.curve = clamp(model.curve, 0.18, 3);
      e.voice = model.voice;
      events.push_back(std::move(e));
    }
    p.events = std::move(events);
  }
  return out;
}

MixFamilyMember makeMixFamily(const Studio& snapshot, int i, uint32_t seed) {
  MixFamilyMember out;
  out.familyMix = familyMixSettings(snapshot, i);
  out.audio = renderMix(out.familyMix);
  char id[12];
  std::snprintf(id, sizeof id, "%x", seed);
  out.id = id;
  out.role = memberAt(i).key;
  return out;
}

}  // namespace plinkwell
