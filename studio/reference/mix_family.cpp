/*
 * Derives one member of a matched sound set from a layered arrangement. mixFamilySettings works
 * out one target length for the whole mix and fits every layer to it, so the layers keep their
 * relative timing; makeMixFamily then renders those settings. The member index is used unchecked
 * in both.
 */
#include "reference/mix_family.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/numbers.h"
#include "reference/family.h"

namespace plinkwell {

Studio mixFamilySettings(const Studio& settings, int i) {
  const FamilyMember& member = familyMembers()[static_cast<size_t>(i)];
  Studio out = settings;
  // The end of the latest layer in ms. Starting at 1 keeps the divisions below valid without
  // layers.
  double total = 1;
  for (const Layer& l : settings.layers) total = std::max(total, l.offset + l.patch.n / 48.0);
  const double baseSpan = clamp(std::pow(total / 1000, 0.21) / 0.85, 0.79, 1.30);
  const double desired = member.mixMs * baseSpan;
  const size_t m = member.phrase.size();
  for (size_t k = 0; k < out.layers.size(); ++k) {
    const Layer& old = settings.layers[k];
    Layer& layer = out.layers[k];
    Patch& p = layer.patch;
    const double oldMs = old.patch.n / 48.0;
    // With total 300 and desired 164.5, a 100 ms layer at 200 ms moves to 76 ms and lasts 85.5 ms.
    // The factor 0.69 leaves late layers room for the 28 % minimum length.
    layer.offset = roundHalfUp(desired * old.offset / total * 0.69);
    const double lengthMs =
        clamp(desired * (0.28 + 0.72 * oldMs / total), desired * 0.28, std::max(13.0, desired - layer.offset));
    p.n = static_cast<int>(roundHalfUp(lengthMs * 48));
    p.pitch = clamp(old.patch.pitch + member.pitchOffset, -30, 30);
    p.fx.attack = clamp(roundHalfUp(old.patch.fx.attack * lengthMs / oldMs), 1, 33);
    p.fx.release = clamp(roundHalfUp(old.patch.fx.release * lengthMs / oldMs), 1, 130);
    const std::vector<Event>& given = old.patch.events;
    if (given.empty()) continue;  // a recipe always has events; nothing to shape without them
    const double reg = clamp(given.front().from, -14, 14);
    // given refers to the source layer, so the model events survive this clear.
    p.events.clear();
    for (size_t j = 0; j < m; ++j) {
      const FamilyNote& note = member.phrase[j];
      // Spreads the old events over the phrase: two events under three notes are used as 0, 0, 1.
      const Event& model = given[std::min(given.size() - 1, j * given.size() / m)];
      Event e;
      e.start = note.start;
      e.end = note.end;
      e.from = clamp(reg + note.from, -36, 40);
      e.to = clamp(reg + note.to, -36, 40);
      e.level = note.level * (0.7 + 0.3 * model.level);
      e.curve = clamp(model.curve, 0.18, 3);
      e.voice = model.voice;
      p.events.push_back(std::move(e));
    }
  }
  return out;
}

MixFamilyMember makeMixFamily(const Studio& settings, int i, uint32_t seed) {
  MixFamilyMember out;
  out.familyMix = mixFamilySettings(settings, i);
  out.audio = renderMix(out.familyMix);
  char id[12];
  std::snprintf(id, sizeof id, "%x", seed);
  out.id = id;
  out.role = familyMembers()[static_cast<size_t>(i)].key;
  return out;
}

}  // namespace plinkwell
