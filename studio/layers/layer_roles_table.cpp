/*
 * Holds the constant tables that random compositions are built from, and hands out read-only views
 * of them. A style is a short list of role keys with start fractions; a key leads through
 * findLayerRole to the row with that role's voices and its ranges for pitch, length and gain. Rows
 * and styles are spans over arrays in this unit, which live as long as the program, so callers may
 * keep what they get. Keys are plain text that the compiler does not check against the role table.
 */
#include <array>

#include "layers/layer_roles.h"

namespace plinkwell {
namespace {

using sv = std::string_view;

// The voice lists stand apart from the role table because its rows hold only spans. Each list
// needs a named array with static lifetime, and the array size must match the number of entries.
constexpr std::array<sv, 3> preEngines{"pd", "triangle", "morph"};
constexpr std::array<sv, 4> hitEngines{"lfsr", "metal", "pulse", "noise"};
constexpr std::array<sv, 3> thumpEngines{"sine", "triangle", "pluck"};
constexpr std::array<sv, 6> bodyEngines{"fm", "morph", "modal", "additive", "hardSync", "pulse"};
constexpr std::array<sv, 4> sparkEngines{"grains", "steps", "modal", "pluck"};
constexpr std::array<sv, 3> fogEngines{"noise", "lfsr", "grains"};
constexpr std::array<sv, 3> trackEngines{"pulse", "pd", "steps"};
constexpr std::array<sv, 4> answerEngines{"modal", "fm", "pluck", "additive"};
constexpr std::array<sv, 4> tailEngines{"modal", "morph", "grains", "triangle"};

// Columns follow LayerRole: key, label, voices, basis, pitch, length, gain. Length is a fraction
// of the cue, so a "hit" in a 1000 ms cue lasts 130 to 250 ms. Only "body" leaves the basis empty
// and so takes the composition's own purpose. Renaming a key here means renaming it in the styles
// and spares below, or findLayerRole returns null for them.
const std::array<LayerRole, 9> roles{{
    {"pre", {"Lead-in", "前触れ"}, preEngines, "jump", {-15, -4}, {0.19, 0.35}, {-18, -12}},
    {"hit", {"Attack", "アタック"}, hitEngines, "hit", {0, 13}, {0.13, 0.25}, {-11, -6}},
    {"thump", {"Low body", "低音の芯"}, thumpEngines, "boom", {-15, -4}, {0.43, 0.68}, {-10, -5}},
    {"body", {"Main tone", "主音"}, bodyEngines, "", {-5, 6}, {0.56, 0.89}, {-10, -5}},
    {"spark", {"Debris / Sparkle", "破片・きらめき"}, sparkEngines, "glitch", {7, 19}, {0.25, 0.51}, {-20, -13}},
    {"fog", {"Air / Noise", "空気・ノイズ"}, fogEngines, "dash", {-8, 10}, {0.47, 0.82}, {-21, -13}},
    {"track", {"Pulse", "刻み"}, trackEngines, "alert", {-2, 12}, {0.34, 0.65}, {-17, -10}},
    {"answer", {"Response", "返事"}, answerEngines, "coin", {-3, 14}, {0.33, 0.62}, {-16, -10}},
    {"tail", {"Tail", "余韻"}, tailEngines, "shield", {-11, 9}, {0.45, 0.89}, {-22, -13}},
}};

// The order matters, since roles are picked from the front. "hit", "thump" and "body" are not
// offered as spares.
constexpr std::array<sv, 6> spares{"spark", "fog", "track", "answer", "tail", "pre"};

// Impact & Change
constexpr RoleStart impact0[] = {{"thump", 0}, {"hit", 0.05}};
constexpr RoleStart impact1[] = {{"hit", 0}, {"spark", 0.34}, {"fog", 0.63}};
// Within a style the first role starts at 0 and the starts rise. In a 1000 ms cue this one places
// its roles at 0, 300, 340 and 710 ms.
constexpr RoleStart impact2[] = {{"pre", 0}, {"hit", 0.30}, {"thump", 0.34}, {"tail", 0.71}};
constexpr RoleStart impact3[] = {{"hit", 0}, {"thump", 0.07}, {"spark", 0.24}, {"answer", 0.54}, {"tail", 0.77}};
constexpr RoleStart impact4[] = {{"thump", 0}, {"body", 0.44}, {"spark", 0.62}};
// Motion
constexpr RoleStart motion0[] = {{"body", 0}, {"fog", 0.16}};
constexpr RoleStart motion1[] = {{"pre", 0}, {"body", 0.26}, {"answer", 0.67}};
constexpr RoleStart motion2[] = {{"fog", 0}, {"track", 0.16}, {"body", 0.41}, {"tail", 0.68}};
constexpr RoleStart motion3[] = {{"body", 0}, {"track", 0.19}, {"hit", 0.48}, {"spark", 0.61}, {"tail", 0.82}};
constexpr RoleStart motion4[] = {{"track", 0}, {"thump", 0.21}, {"body", 0.34}};
// UI & Alerts
constexpr RoleStart ui0[] = {{"hit", 0}, {"body", 0.06}};
constexpr RoleStart ui1[] = {{"pre", 0}, {"body", 0.29}, {"answer", 0.59}};
constexpr RoleStart ui2[] = {{"body", 0}, {"spark", 0.20}, {"track", 0.37}, {"tail", 0.70}};
constexpr RoleStart ui3[] = {{"track", 0}, {"hit", 0.23}, {"body", 0.37}, {"answer", 0.60}, {"spark", 0.78}};
constexpr RoleStart ui4[] = {{"body", 0}, {"answer", 0.46}, {"tail", 0.67}};
// Pickups & Wins
constexpr RoleStart pickup0[] = {{"body", 0}, {"spark", 0.24}};
constexpr RoleStart pickup1[] = {{"pre", 0}, {"body", 0.28}, {"answer", 0.65}};
constexpr RoleStart pickup2[] = {{"thump", 0}, {"body", 0.13}, {"spark", 0.37}, {"tail", 0.61}};
constexpr RoleStart pickup3[] = {{"track", 0}, {"body", 0.24}, {"answer", 0.49}, {"spark", 0.65}, {"tail", 0.80}};
constexpr RoleStart pickup4[] = {{"body", 0}, {"fog", 0.14}, {"track", 0.48}};

// Spans let styles of different lengths share one array. The position is the style number, and it
// means the same size in each group: 2, 3, 4, 5 and 3 roles.
const std::array<Topology, 5> impactStyles{impact0, impact1, impact2, impact3, impact4};
const std::array<Topology, 5> motionStyles{motion0, motion1, motion2, motion3, motion4};
const std::array<Topology, 5> uiStyles{ui0, ui1, ui2, ui3, ui4};
const std::array<Topology, 5> pickupStyles{pickup0, pickup1, pickup2, pickup3, pickup4};

}  // namespace

std::span<const LayerRole> layerRoles() { return roles; }

// Exact, case-sensitive match by a linear scan; an unknown key gives null, so callers must test
// the result.
const LayerRole* findLayerRole(std::string_view key) {
  for (const LayerRole& r : roles)
    if (r.key == key) return &r;
  return nullptr;
}

std::span<const Topology> randomTopologies(Group group) {
  switch (group) {
    case Group::impactChange:
      return impactStyles;
    case Group::motion:
      return motionStyles;
    case Group::uiAlerts:
      return uiStyles;
    case Group::pickupsWins:
      return pickupStyles;
  }
  // Reached only by a value that none of the cases names; it still yields a usable set of styles.
  return impactStyles;
}

std::span<const std::string_view> spareRoles() { return spares; }

}  // namespace plinkwell
