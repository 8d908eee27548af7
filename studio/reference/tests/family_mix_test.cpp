// Members of the matched set built from mix M: rescaled timing, the cue's phrase over each
// layer's register and shape, and the snapshot left as it was.
#include "reference/family_mix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/classic_patch.h"
#include "layers/project.h"
#include "reference/family.h"

namespace plinkwell {
namespace {

/// One layer of a snapshot: its length and start in ms, pitch, attack and release, and the
/// register its two events start from (no events at all when `events` is false).
struct LayerSpec {
  double ms;
  double offset;
  double pitch;
  double attack;
  double release;
  double from = 0;
  std::optional<std::string> voice = std::nullopt;
  bool events = true;
};

Studio snapshotOf(const std::vector<LayerSpec>& specs) {
  Studio s;
  s.gain = -4;
  s.format = "mono";
  for (size_t k = 0; k < specs.size(); ++k) {
    const LayerSpec& spec = specs[k];
    Layer l;
    l.id = "a-b-" + std::to_string(k);
    l.name = "L";
    l.patch = patch("hit", "pulse", spec.pitch, 100, 7);
    l.patch.n = static_cast<int>(spec.ms * 48);
    l.patch.fx.attack = spec.attack;
    l.patch.fx.release = spec.release;
    l.patch.events.clear();
    if (spec.events)
      l.patch.events = {Event{0, 0.5, spec.from, spec.from - 3, 0.5, 5, spec.voice},
                        Event{0.5, 1, spec.from + 2, spec.from, 1, 0.1, std::nullopt}};
    l.offset = spec.offset;
    l.db = -3 - static_cast<double>(k);
    l.pan = 40;
    l.mute = k == 0;
    l.solo = k == 1;
    s.layers.push_back(std::move(l));
  }
  return s;
}

struct Retimed {
  double offset;
  int n;
  double pitch;
  double attack;
  double release;
};

struct RetimeCase {
  const char* name;
  std::vector<LayerSpec> layers;
  int member;
  std::vector<Retimed> want;
};

// Expected values worked out by hand from the mix length: total, baseSpan, desired length,
// then each layer's offset, length, pitch, attack and release.
const RetimeCase retimeCases[] = {
    // total 300 ms, desired 164.5 ms; the second layer is the lower share of desired.
    {"two layers ending together",
     {{300, 0, 2, 10, 50, 20, "noise"}, {100, 200, 2, 10, 50, -3}},
     0,
     {{0, 7894, 2, 5, 27}, {76, 4105, 2, 9, 43}}},
    // 2 s of mix: baseSpan held at 1.30; pitch -28 - 9 held at -30, attack 36 held at 33.
    {"long mix, low pitch", {{2000, 0, -28, 400, 50}}, 6, {{0, 8736, -30, 33, 5}}},
    // total 500 ms; the second layer's attack 3 x 157/400 rounds to 0 and is held at 1.
    {"overlapping layers",
     {{200, 0, 4, 10, 100, 20}, {400, 100, 28, 3, 30}},
     0,
     {{0, 4991, 4, 5, 52}, {25, 7522, 28, 1, 12}}},
    // 50 ms of mix: baseSpan held at 0.79; pitch 29 + 3 held at 30.
    {"short mix, high pitch", {{50, 0, 29, 1, 2, -20}}, 3, {{0, 12703, 30, 5, 11}}},
    // The second layer's share, 162.88 ms, passes desired - its rounded-up offset of 2 ms.
    {"a late start cut at the member's end",
     {{300, 0, 2, 10, 50, 20}, {296, 4, 2, 10, 50}},
     0,
     {{0, 7894, 2, 5, 27}, {2, 7798, 2, 5, 27}}},
    {"a layer without events", {{120, 40, 0, 6, 12, 0, std::nullopt, false}}, 7, {{54, 12290, 0, 13, 26}}},
};

TEST(FamilyMix, LayersAreRetimedToTheMember) {
  for (const RetimeCase& c : retimeCases) {
    SCOPED_TRACE(c.name);
    const Studio given = snapshotOf(c.layers);
    const std::string before = studioToJson(given).dump();
    const Studio out = familyMixSettings(given, c.member);
    EXPECT_EQ(studioToJson(given).dump(), before);  // the snapshot is only read
    EXPECT_EQ(out.format, "mono");
    EXPECT_EQ(out.gain, -4);
    ASSERT_EQ(out.layers.size(), c.want.size());
    for (size_t k = 0; k < c.want.size(); ++k) {
      const Layer& l = out.layers[k];
      const Layer& old = given.layers[k];
      const Retimed& w = c.want[k];
      EXPECT_EQ(l.offset, w.offset) << k;
      EXPECT_EQ(l.patch.n, w.n) << k;
      EXPECT_EQ(l.patch.pitch, w.pitch) << k;
      EXPECT_EQ(l.patch.fx.attack, w.attack) << k;
      EXPECT_EQ(l.patch.fx.release, w.release) << k;
      // Every layer stays with its identity, placement and flags, muted ones included.
      EXPECT_EQ(l.id, old.id);
      EXPECT_EQ(l.db, old.db);
      EXPECT_EQ(l.pan, old.pan);
      EXPECT_EQ(l.mute, old.mute);
      EXPECT_EQ(l.solo, old.solo);
      EXPECT_EQ(l.patch.voice, old.patch.voice);
      EXPECT_EQ(l.patch.flavor, old.patch.flavor);
      EXPECT_EQ(l.patch.fx.filter, old.patch.fx.filter);
      const size_t phrase = familyMembers()[static_cast<size_t>(c.member)].phrase.size();
      EXPECT_EQ(l.patch.events.size(), old.patch.events.empty() ? 0 : phrase) << k;
    }
  }
}

TEST(FamilyMix, ThePhraseTakesEachLayersRegisterAndShape) {
  Studio given = snapshotOf({{300, 0, 2, 10, 50, 20}, {300, 0, 2, 10, 50, -3}});
  given.layers[0].patch.events[1].voice = "fm";
  given.layers[1].patch.events.push_back(Event{0.2, 0.9, 30, 30, 0.2, 1.5, "noise"});
  for (int i = 0; i < familySize; ++i) {
    const FamilyMember& member = familyMembers()[static_cast<size_t>(i)];
    SCOPED_TRACE(member.key);
    const Studio out = familyMixSettings(given, i);
    const size_t m = member.phrase.size();
    for (size_t k = 0; k < 2; ++k) {
      const std::vector<Event>& model = given.layers[k].patch.events;
      const std::vector<Event>& events = out.layers[k].patch.events;
      const double reg = k == 0 ? 14 : -3;  // the first event's from, held within -14..14
      ASSERT_EQ(events.size(), m);
      for (size_t j = 0; j < m; ++j) {
        const FamilyNote& note = member.phrase[j];
        const Event& like = model[std::min(model.size() - 1, j * model.size() / m)];
        const Event& e = events[j];
        EXPECT_EQ(e.start, note.start);
        EXPECT_EQ(e.end, note.end);
        EXPECT_EQ(e.from, reg + note.from);
        EXPECT_EQ(e.to, reg + note.to);
        EXPECT_DOUBLE_EQ(e.level, note.level * (0.7 + 0.3 * like.level));
        EXPECT_EQ(e.curve, std::clamp(like.curve, 0.18, 3.0));
        EXPECT_EQ(e.voice, like.voice);
      }
    }
  }
  // Confirm over the first layer: 14 and 14 + 7, curves 5 and 0.1 held at 3 and 0.18, and
  // only the second model event's voice.
  const Studio out = familyMixSettings(given, 0);
  const std::vector<Event>& confirm = out.layers[0].patch.events;
  EXPECT_EQ(confirm[0].from, 14);
  EXPECT_EQ(confirm[1].from, 21);
  EXPECT_EQ(confirm[0].curve, 3);
  EXPECT_EQ(confirm[1].curve, 0.18);
  EXPECT_EQ(confirm[0].voice, std::nullopt);
  EXPECT_EQ(confirm[1].voice, std::optional<std::string>("fm"));
}

TEST(FamilyMix, TheMemberIsTheMixOfItsSettingsAndTheSeedOnlyItsId) {
  Studio given = snapshotOf({{200, 0, 4, 10, 100, 5}, {400, 100, 12, 3, 30, 0}});
  given.layers[0].mute = false;
  given.layers[1].solo = false;
  const MixFamilyMember one = makeMixFamily(given, 3, 0x00ab);
  const MixFamilyMember two = makeMixFamily(given, 3, 0xffffffff);
  EXPECT_EQ(one.id, "ab");
  EXPECT_EQ(two.id, "ffffffff");
  EXPECT_EQ(one.role, "notify");
  EXPECT_EQ(studioToJson(one.familyMix).dump(), studioToJson(familyMixSettings(given, 3)).dump());
  // The page renders familyMixSettings itself; both must give the same audio.
  EXPECT_EQ(one.audio.data, renderMix(one.familyMix).data);
  EXPECT_EQ(one.audio.data, two.audio.data);
  EXPECT_FALSE(one.audio.stereo);
  EXPECT_GT(one.audio.peak, 0);
  EXPECT_EQ(one.audio.data.size(), mixLength(one.familyMix));
}

}  // namespace
}  // namespace plinkwell
