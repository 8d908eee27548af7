/*
 * Builds a whole arrangement of layers from one seed. A style is chosen and turned into slots,
 * spare roles fill the list up to the wanted count, and each slot then gets a patch, a length,
 * effects, a start, a gain and a pan before the layers are sorted and numbered. The random values
 * of an arrangement come from a single Draws object, so the order and number of draws are part of
 * the result: adding, dropping or moving one changes what follows it for the same seed. The two
 * functions at the end pick a purpose and a layer count from words of their own.
 */
#include "layers/composition.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "engine/kinds.h"
#include "engine/numbers.h"
#include "engine/pattern_bank.h"
#include "engine/rng.h"
#include "layers/layer_roles.h"

namespace plinkwell {
namespace {

/// The draws of one composition: r(lo, hi), int(lo, hi) = round(r(lo, hi)), pick(list).
struct Draws {
  Rng g;
  double r(double lo, double hi) { return lo + g() * (hi - lo); }
  double r(Range range) { return r(range.lo, range.hi); }
  // Rounding gives the two end values half the share of the inner ones: for (1, 3), 1 comes from
  // 1..1.5, 2 from 1.5..2.5 and 3 from 2.5..3.
  double integer(double lo, double hi) { return roundHalfUp(r(lo, hi)); }
  double integer(Range range) { return integer(range.lo, range.hi); }
  template <class List>
  auto pick(const List& list) -> decltype(list[0]) {
    // Needs a non-empty list and a draw below 1: with three items a draw of 0.7 gives floor(2.1) =
    // 2, the last one.
    return list[static_cast<size_t>(std::floor(g() * static_cast<double>(std::size(list))))];
  }
};

// The start is a fraction of the cue length and becomes milliseconds when the layer is placed.
struct Slot {
  std::string_view role;
  double start;
};

// Roles that are neither early nor late take the middle fade ranges further down.
bool early(std::string_view role) { return role == "hit" || role == "thump"; }
bool late(std::string_view role) { return role == "tail" || role == "fog"; }

}  // namespace

Composition randomComposition(std::string_view kind, uint32_t seed, int skip, int fixedCount, Lang lang,
                              const WordSource& words) {
  Composition out;
  const Kind* own = findKind(kind);
  if (!own) return out;
  out.kind = std::string(kind);
  Draws d{rng(seed)};

  const auto styles = randomTopologies(own->group);
  std::vector<int> candidates;
  // A fixedCount of 0 matches no style that has roles, so the fallback below then offers them all.
  for (int i = 0; i < static_cast<int>(styles.size()); ++i)
    if (static_cast<int>(styles[i].size()) == fixedCount) candidates.push_back(i);
  if (candidates.empty())
    for (int i = 0; i < static_cast<int>(styles.size()); ++i) candidates.push_back(i);
  // Skipping only when there is a choice keeps the list from becoming empty before the pick.
  if (candidates.size() > 1) std::erase(candidates, skip);
  out.style = d.pick(candidates);

  const Topology style = styles[static_cast<size_t>(out.style)];
  std::vector<Slot> slots;
  if (fixedCount == 1)
    slots.push_back({"body", 0});
  else
    for (const RoleStart& rs : style) slots.push_back({rs.role, rs.start});
  // A count below the style's size uses just its first slots: 2 with a four-role style leaves the
  // last two unread. Zero or less means the style's own size.
  const int count = fixedCount > 0 ? std::min(fixedCount, static_cast<int>(maxLayers)) : static_cast<int>(slots.size());
  std::string_view previousSpare;
  while (static_cast<int>(slots.size()) < count) {
    std::vector<std::string_view> spares;
    // Leaving out the spare added last keeps two added neighbours from sharing a role.
    for (std::string_view s : spareRoles())
      if (s != previousSpare) spares.push_back(s);
    const std::string_view role = d.pick(spares);
    // Spreads the added slots over the cue: the seventh of 12 has six before it, so 0.12 + 6/12 *
    // 0.71 = 0.475, moved by up to 0.075 either way.
    const double start = 0.12 + (static_cast<double>(slots.size()) / count) * 0.71 + d.r(-0.075, 0.075);
    slots.push_back({role, start});
    previousSpare = role;
  }

  const double lower = own->group == Group::uiAlerts ? 105 : 185;
  // The cue is the base time in milliseconds that layer lengths and starts are scaled by; the
  // kind's length is in seconds.
  const double cue = roundHalfUp(clamp(own->length * 1000 * d.r(0.80, 1.62), lower, 1380));

  for (int i = 0; i < count; ++i) {
    const Slot& slot = slots[static_cast<size_t>(i)];
    const LayerRole& role = *findLayerRole(slot.role);
    // A role without a basis of its own borrows the patterns of the composition's purpose.
    const std::string_view basis = role.basis.empty() ? own->key : role.basis;
    const std::string_view voice = d.pick(role.engines);
    const auto voiceSeed = static_cast<uint32_t>(std::floor(d.r(0, 4294967296.0)));
    const BankRow* row = findBankRow(basis);
    const int pattern = static_cast<int>(std::floor(d.r(0, static_cast<double>(row->patterns.size()))));
    const double pitch = d.integer(role.pitch);
    Patch p = patternPatch(basis, voice, pitch, 100, voiceSeed, pattern);

    // Layers added beyond the style's own roles are made shorter and quieter, but only in mixes of
    // more than five.
    const bool secondary = i >= static_cast<int>(style.size()) && count > 5;
    // 48 samples make a millisecond, with a floor of 21 ms. A cue of 400 and a length draw of 0.5
    // give 200 ms or 9600 samples; a secondary layer gets 156 ms or 7488.
    p.n = static_cast<int>(roundHalfUp(std::fmax(21, cue * d.r(role.length) * (secondary ? 0.78 : 1)) * 48));

    const std::string_view key = role.key;
    const std::map<std::string_view, std::pair<double, double>> sweeps{
        {"hit", {8, -13}}, {"thump", {3, -18}}, {"pre", {-8, 13}}, {"tail", {7, -9}}};
    // These roles trade the pattern's events for one glide over the whole sound. The ends are
    // drawn in separate statements, which fixes their order.
    if (auto it = sweeps.find(key); it != sweeps.end()) {
      Event e;
      e.start = 0;
      e.end = 1;
      e.from = it->second.first + d.r(-3, 3);
      e.to = it->second.second + d.r(-3, 3);
      e.level = 1;
      e.curve = early(key) ? 0.62 : 1.23;
      p.events = {e};
    }
    // A track needs at least three events to sound like a rhythm. Each new one fills 64% of its
    // step: with four steps, the second runs from 0.25 to 0.41.
    if (key == "track" && p.events.size() < 3) {
      const int c = static_cast<int>(d.integer(3, 6));
      p.events.clear();
      for (int j = 0; j < c; ++j) {
        Event e;
        e.start = static_cast<double>(j) / c;
        e.end = (j + 0.64) / c;
        e.from = j % 2 ? 6 : 0;
        e.to = j % 2 ? 9 : 2;
        e.level = 0.72 + (static_cast<double>(j) / c) * 0.23;
        e.curve = 0.85;
        p.events.push_back(e);
      }
    }
    p.fx.attack = early(key) ? d.integer(1, 3) : late(key) ? d.integer(10, 28) : d.integer(2, 7);
    p.fx.release = early(key) ? d.integer(9, 25) : late(key) ? d.integer(36, 76) : d.integer(10, 43);
    p.fx.filter = key == "thump"   ? d.integer(560, 1700)
                  : key == "spark" ? d.integer(5300, 13200)
                                   : d.integer(2800, 13700);
    constexpr double crushes[] = {8, 11, 16};
    // Only these three roles use up a draw here, so changing the condition shifts the values that
    // follow.
    p.fx.bits = key == "spark" || key == "track" || key == "hit" ? d.pick(crushes) : 16;
    p.fx.echo = key == "tail" ? d.integer(5, 31) : 0;
    p.fx.drive = early(key) ? d.integer(11, 34) : d.integer(0, 15);

    // The first slot starts at 0 and takes no draw. For others, a cue of 500 and a start of 0.4
    // give 200 ms, give or take 26.
    const double start = i == 0 ? 0 : roundHalfUp(clamp(slot.start * cue + d.r(-0.052, 0.052) * cue, 0, 2000));
    double gain = d.integer(role.gain);
    // Makes room for the summed power of many layers: 12 of them lose round(10 * log10(2.4)) = 4
    // dB each.
    if (count > 5) gain -= roundHalfUp(10 * std::log10(count / 5.0));
    if (secondary) gain -= 3;
    const double pan = key == "thump" || key == "body" ? 0 : d.integer(-37, 37);

    Layer layer = makeLayer(p, std::string(role.label(lang)), words, start, gain, pan);
    layer.autoRole = AutoRole{std::string(key), 1};
    out.layers.push_back(std::move(layer));
  }

  // A stable sort keeps slot order for layers with equal offsets, so the same seed gives the same
  // order.
  std::stable_sort(out.layers.begin(), out.layers.end(),
                   [](const Layer& a, const Layer& b) { return a.offset < b.offset; });
  std::map<std::string, int> seen;
  for (Layer& layer : out.layers) {
    // Counting after the sort makes the numbers follow the time order, and the count is taken
    // before the suffix is added: a repeated "Tail" becomes "Tail 2", then "Tail 3".
    const int k = ++seen[layer.name];
    layer.autoRole->ordinal = k;
    if (k > 1) layer.name.append(" ").append(std::to_string(k));
  }
  return out;
}

std::string_view randomMixPurpose(uint32_t w0, std::string_view lastKind) {
  std::vector<std::string_view> left;
  for (const Kind& k : kinds())
    if (k.key != lastKind) left.push_back(k.key);
  // Needs at least one kind left over. With seven left, a word of 10 gives index 3.
  return left[w0 % left.size()];
}

int randomMixCount(uint32_t w2) {
  Rng g = rng(w2);
  return 1 + static_cast<int>(std::floor(g() * 12));
}

}  // namespace plinkwell
