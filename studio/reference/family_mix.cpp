#include "reference/family_mix.h"

#include <algorithm>
#include <cmath>

#include "engine/numbers.h"
#include "reference/family.h"

namespace plinkwell {
namespace {

constexpr double samplesPerMs = 48;

double lengthMs(const Layer& layer) { return layer.patch.n / samplesPerMs; }

}  // namespace

Studio familyMixSettings(const Studio& snapshot, int i) {
  const FamilyMember& member = familyMembers()[static_cast<size_t>(std::clamp(i, 0, familySize - 1))];
  Studio out = snapshot;
  double total = 1;
  for (const Layer& layer : snapshot.layers) total = std::max(total, layer.offset + lengthMs(layer));
  const double baseSpan = std::clamp(std::pow(total / 1000, 0.21) / 0.85, 0.79, 1.30);
  const double desired = member.mixMs * baseSpan;
  for (size_t l = 0; l < out.layers.size(); ++l) {
    const Layer& old = snapshot.layers[l];
    Layer& layer = out.layers[l];
    const double oldMs = std::max(lengthMs(old), 1.0 / samplesPerMs);
    layer.offset = roundHalfUp(desired * old.offset / total * 0.69);
    // The upper bound wins when it falls below the lower one.
    const double length = std::min(std::max(desired * (0.28 + 0.72 * oldMs / total), desired * 0.28),
                                   std::max(13.0, desired - layer.offset));
    layer.patch.n = static_cast<int>(roundHalfUp(length * samplesPerMs));
    layer.patch.pitch = std::clamp(old.patch.pitch + member.pitchOffset, -30.0, 30.0);
    layer.patch.fx.attack = std::clamp(roundHalfUp(old.patch.fx.attack * length / oldMs), 1.0, 33.0);
    layer.patch.fx.release = std::clamp(roundHalfUp(old.patch.fx.release * length / oldMs), 1.0, 130.0);
    const std::vector<Event>& model = old.patch.events;
    const size_t count = model.size();
    const double reg = count > 0 ? std::clamp(model.front().from, -14.0, 14.0) : 0;
    const size_t m = member.phrase.size();
    std::vector<Event> events;
    for (size_t j = 0; j < m; ++j) {
      const FamilyNote& note = member.phrase[j];
      Event e;
      e.start = note.start;
      e.end = note.end;
      e.from = std::clamp(reg + note.from, -36.0, 40.0);
      e.to = std::clamp(reg + note.to, -36.0, 40.0);
      if (count > 0) {
        const Event& like = model[std::min(count - 1, j * count / m)];
        e.level = note.level * (0.7 + 0.3 * like.level);
        e.curve = std::clamp(like.curve, 0.18, 3.0);
        e.voice = like.voice;
      } else {
        e.level = note.level;
        e.curve = 1;
      }
      events.push_back(std::move(e));
    }
    layer.patch.events = std::move(events);
  }
  return out;
}

}  // namespace plinkwell
