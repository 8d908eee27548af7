/*
 * Turns trait labels into sound recipes by arithmetic on table values and seeded random draws.
 * traitPatch builds one of three single candidates; traitLayers builds attack and tail itself and
 * takes its body from traitPatch, under a seed drawn from its own generator. The mode decides how
 * far labels count: at `low` they are cut down to the type before anything is computed. Each draw
 * advances the generator, so adding, removing or moving one changes the values drawn after it for
 * the same seed.
 */
#include "reference/trait_design.h"

#include <algorithm>
#include <cmath>

#include "engine/classic_patch.h"
#include "engine/numbers.h"
#include "engine/rng.h"
#include "reference/trait_engines.h"

namespace plinkwell {
namespace {

/// The designers' draws: rand(a, b), int(a, b) and range(a, b), round(x) being floor(x + 0.5).
struct Draws {
  Rng r;
  double rand(double a, double b) { return a + (b - a) * r(); }
  // Both ends are included: integer(1, 2) floors a number between 1 and 3. This relies on r()
  // staying below 1.
  int integer(int a, int b) { return static_cast<int>(std::floor(rand(a, b + 1))); }
  // Rounding gives the two end values half the share of the inner ones: in range(1, 3), only draws
  // below 1.5 give 1.
  double range(double a, double b) { return round(rand(a, b)); }
  // Halves go up for negative numbers too: -2.5 becomes -2, where std::round gives -3.
  static double round(double x) { return std::floor(x + 0.5); }
};

template <class T>
T per(int index, T a, T b, T c) {
  // Any index other than 0 and 1 picks the third value, so callers clamp first.
  return index == 0 ? a : index == 1 ? b : c;
}

// Eight tones a row, because the largest event count drawn in traitPatch is 8 and each event reads
// its own tone.
constexpr std::array<std::array<int, 8>, 3> phrases{{
    {0, 5, 8, 12, 14, 17, 19, 24},
    {0, 3, 7, 10, 12, 15, 19, 22},
    {0, -4, 2, 7, -2, 7, 12, 5},
}};

/// What Variation `low` keeps: the type alone.
Traits typeOnly(const Traits& t) {
  Traits out;
  out.character = t.character;
  // Neither "low" nor "high", so traitPatch adds no register shift.
  out.reg = "none";
  out.bright = "mid";
  out.direction = "flat";
  out.rhythm = "few";
  out.attack = "normal";
  out.tail = "mid";
  out.size = "mid";
  return out;
}

}  // namespace

std::optional<TraitMode> traitModeFromText(std::string_view text) {
  if (text == "high") return TraitMode::high;
  if (text == "mid") return TraitMode::mid;
  if (text == "low") return TraitMode::low;
  return std::nullopt;
}

std::string_view traitModeText(TraitMode mode) {
  return mode == TraitMode::high ? "high" : mode == TraitMode::mid ? "mid" : "low";
}

double traitLooseness(TraitMode mode) { return mode == TraitMode::low ? 1 : mode == TraitMode::mid ? 0.55 : 0; }

Label designName(std::string_view character, int index) {
  // Clamped like the index in traitPatch, so a name and its recipe stay paired even for an index
  // out of range.
  return traitEngineRow(character).designNames[static_cast<size_t>(std::clamp(index, 0, 2))];
}

// Blends label values with per-candidate values by looseness, then scatters them with draws. Pitch
// and length come first, then the events, then effects and flavor, all from one generator.
Patch traitPatch(const Traits& given, TraitMode mode, int index, uint32_t seed) {
  index = std::clamp(index, 0, 2);
  const Traits t = mode == TraitMode::low ? typeOnly(given) : given;
  const double loose = traitLooseness(mode);
  const TraitEngineRow& row = traitEngineRow(t.character);
  const size_t at = static_cast<size_t>(index);
  const std::string_view kind = row.engines[at].kind;
  // Variation mid swaps the voice alone; the purpose stays the standard one.
  const std::string_view voice = mode == TraitMode::mid ? row.alternateVoice[at] : row.engines[at].voice;
  Draws d{rng(seed)};

  const double reg = t.reg == "low" ? -8 : t.reg == "high" ? 8 : 0;
  // With "high" and candidate 2, mode high centres on 8 + 8 = 16 and mid on 0.45 * 8 + 8 = 11.6,
  // each give or take 5 before rounding.
  const double pitch = clamp(Draws::round((1 - loose) * reg + per(index, -4, 3, 8) + d.rand(-5, 5)), -25, 25);
  // Built just for its `flavor.grit`; the other fields of the recipe are set below.
  const Patch start = patch(kind, voice, pitch, 100, seed);

  Patch p;
  p.kind = std::string(kind);
  p.voice = std::string(voice);
  p.pitch = pitch;
  p.seed = seed;
  p.flavor.grit = start.flavor.grit;

  const double sizeBase = t.size == "short" ? 0.12 : t.size == "long" ? 0.66 : 0.32;
  // Looseness shrinks the label's share and adds the candidate's own: "short" at mid for candidate
  // 0 gives 0.12 * 0.6975 + 0.55 * 0.10, about 0.139 s.
  const double duration = sizeBase * (1 - 0.55 * loose) + loose * per(index, 0.10, 0.21, 0.15);
  p.n = static_cast<int>(
      Draws::round(clamp(duration * per(index, 0.92, 0.64, 1.22) * d.rand(0.76, 1.29), 0.045, 1.45) * rate));

  const bool rough = t.character == "grit" || t.character == "impact";
  const bool soft = t.character == "air";
  // Without a direction to follow, the candidates spread out as falling, level and rising;
  // otherwise all three share the label's direction.
  const int motion = (mode == TraitMode::low || t.direction == "flat") ? per(index, -1, 0, 1)
                     : t.direction == "up"                             ? 1
                                                                       : -1;

  // Every draw of the chosen row is made, whichever candidate is being built.
  std::array<int, 3> counts{};
  // The exact comparison holds because traitLooseness returns a literal 1 for `low`.
  if (loose == 1)
    counts = {d.integer(1, 2), d.integer(2, 3), d.integer(3, 5)};
  else if (t.rhythm == "solo") {
    // Fixed without a draw, so "solo" uses one draw fewer here than the other rhythms and its
    // later values differ for the same seed.
    counts[0] = 1;
    counts[1] = d.integer(1, 2);
    counts[2] = d.integer(2, 3);
  } else if (t.rhythm == "many")
    counts = {d.integer(3, 5), d.integer(2, 4), d.integer(5, 8)};
  else
    counts = {d.integer(2, 3), d.integer(1, 2), d.integer(3, 4)};
  const int count = counts[at];
  const std::array<int, 8>& phrase = phrases[static_cast<size_t>(d.integer(0, 2))];

  std::vector<double> weights(static_cast<size_t>(count));
  double span = 0;
  for (int i = 0; i < count; ++i) {
    double w = d.rand(0.65, 1.44);
    // Shortens every second event of candidate 2, for a long-short pattern.
    if (i % 2 == 1 && index == 2) w *= 0.68;
    weights[static_cast<size_t>(i)] = w;
    span += w;
  }
  double cursor = 0;
  for (int i = 0; i < count; ++i) {
    const double weight = weights[static_cast<size_t>(i)];
    Event e;
    // Times are fractions of the whole length. Weights 1.0 and 0.68 start at 0 and 1 / 1.68, about
    // 0.595. `span` is above zero because at least one event is drawn.
    e.start = cursor / span;
    cursor += weight;
    const double tone = phrase[static_cast<size_t>(i)];
    // Candidate 1 alternates between 0 and -4 and leaves the phrase aside; a falling motion turns
    // the phrase upside down.
    const double note = index == 1 ? (i % 2 == 0 ? 0 : -4) : (motion == 0 ? tone : tone * motion);
    const double bend = motion * d.rand(4, 16) + d.rand(-3, 3);
    e.from = clamp(note + d.rand(-2, 2), -33, 34);
    // The last event has no gap and runs to the end; the others give up 14 to 41% of their slot.
    const double g = i == count - 1 ? 0 : (weight / span) * d.rand(0.14, 0.41);
    // The lower bound keeps a minimum length of 0.009 of the whole.
    e.end = clamp(cursor / span - g, e.start + 0.009, 1);
    e.to = clamp(e.from + bend, -36, 40);
    e.level = d.rand(0.57, 0.96);
    e.curve = d.rand(0.41, 1.8);
    p.events.push_back(e);
  }

  const double attackBase = loose == 1 ? per(index, 4, 1, 13) : t.attack == "snap" ? 2 : t.attack == "swell" ? 28 : 8;
  const double releaseBase = loose == 1 ? per(index, 13, 23, 39) : t.tail == "short" ? 10 : t.tail == "long" ? 88 : 29;
  const double cutoff = t.bright == "bright" ? 9900 : t.bright == "dark" ? 3800 : 6600;
  p.fx.attack = Draws::round(attackBase * per(index, 1.0, 0.56, 1.19));
  p.fx.release = Draws::round(releaseBase * d.rand(0.70, 1.31));
  p.fx.filter = Draws::round(clamp(cutoff * per(index, 0.73, 1.10, 0.89) * d.rand(0.77, 1.33), 750, 15000));
  p.fx.bits = per(index, 16, 12, 7);
  p.fx.drive = rough ? per(index, 19, 39, 61) : per(index, 0, 12, 24);
  p.fx.noise = rough ? per(index, 52, 19, 63) : soft ? per(index, 48, 16, 32) : per(index, 3, 8, 15);
  // Never set at `low`, where the tail label has been reset to "mid".
  p.fx.echo = index == 2 && t.tail == "long" ? 20 : 0;
  p.fx.sweep = 100;

  // Both branches make one draw, so edge and duty get the same draws whatever the type.
  p.flavor.ratio = t.character == "metal" ? per(index, 2.73, 1.84, 2.31) + d.rand(-0.24, 0.24) : d.rand(1.2, 2.4);
  const double edgeBase = t.bright == "bright" ? 0.75 : t.bright == "dark" ? 0.26 : 0.52;
  p.flavor.edge = clamp(edgeBase + d.rand(-0.14, 0.14), 0.05, 0.94);
  p.flavor.decay = t.tail == "short" ? 0.85 : t.tail == "long" ? 0.25 : 0.57;
  p.flavor.duty = d.rand(0.22, 0.55);
  return p;
}

std::array<TraitLayer, 3> traitLayers(const Traits& given, TraitMode mode, uint32_t seed) {
  Traits t = given;
  if (mode == TraitMode::low) {
    // The hit and tail below see these defaults, whose attack is "snap". The body does not:
    // traitPatch reduces the labels again at `low`, to a "normal" attack.
    t = initialTraits;
    t.character = given.character;
  }
  const TraitEngineRow& row = traitEngineRow(t.character);
  const bool swell = t.attack == "swell";
  const bool dark = t.bright == "dark";
  Draws d{rng(seed)};

  // The bounds keep the seed above 0 and within 32 bits.
  Patch body = traitPatch(t, mode, 0, static_cast<uint32_t>(d.range(1, 4294967294.0)));
  // Replaced after the recipe is built, so `flavor.grit` still comes from candidate 0's own
  // engine.
  body.voice = std::string(row.layerVoices[1].voice);
  body.kind = std::string(row.layerVoices[1].kind);
  if (t.character == "impact") {
    body.pitch = -10;
    body.flavor.decay = 0.61;
    body.fx.filter = 1700;
  } else if (t.character == "air") {
    body.fx.noise = 42;
    // Raises a short attack to 10 but keeps a longer one.
    body.fx.attack = std::max(body.fx.attack, 10.0);
  }

  const uint32_t attackSeed = static_cast<uint32_t>(d.range(1, 4294967294.0));
  Patch hit =
      patch(row.layerVoices[0].kind, row.layerVoices[0].voice, t.character == "impact" ? 5 : 12, 100, attackSeed);
  // One draw whichever label applies, which keeps the later draws in step.
  const double hitMs = swell ? d.range(39, 65) : t.attack == "snap" ? d.range(16, 32) : d.range(24, 44);
  // 48 samples to the millisecond: 24 ms gives 1152.
  hit.n = static_cast<int>(hitMs * 48);
  Event hitEvent;
  hitEvent.from = d.range(3, 10);
  hitEvent.to = d.range(-14, -7);
  hitEvent.level = 1;
  hitEvent.curve = 0.6;
  hit.events = {hitEvent};
  hit.fx.attack = swell ? 16 : 1;
  hit.fx.release = swell ? 20 : 8;
  hit.fx.filter = dark ? 2800 : 7600;
  hit.fx.bits = 10;
  hit.fx.drive = 19;
  hit.fx.noise = t.character == "tone" ? 2 : 19;
  hit.fx.echo = 0;
  hit.fx.sweep = 100;

  const uint32_t tailSeed = static_cast<uint32_t>(d.range(1, 4294967294.0));
  const double tailPitch = t.character == "impact" ? -15 : t.character == "tone" ? 8 : 0;
  Patch tail = patch(row.layerVoices[2].kind, row.layerVoices[2].voice, tailPitch, 100, tailSeed);
  const double tailMs = t.tail == "short" ? d.range(65, 115) : t.tail == "long" ? d.range(340, 690) : d.range(170, 285);
  tail.n = static_cast<int>(tailMs * 48);
  Event tailEvent;
  tailEvent.from = d.range(0, 8);
  tailEvent.to = t.direction == "up" ? 10 : t.direction == "down" ? -12 : -4;
  tailEvent.level = 0.75;
  tailEvent.curve = 1.12;
  tail.events = {tailEvent};
  tail.fx.attack = swell ? 45 : 10;
  tail.fx.release = t.tail == "long" ? 133 : 48;
  tail.fx.filter = dark ? 1500 : 4800;
  tail.fx.bits = 12;
  tail.fx.drive = 0;
  tail.fx.noise = t.character == "air" ? 31 : 5;
  tail.fx.echo = t.tail == "long" ? 22 : 4;
  tail.fx.sweep = 100;

  const double mainDelay = swell ? d.range(15, 28) : d.range(4, 14);
  const double bodyMs = body.n / 48.0;
  // The tail enters while the body sounds: a 300 ms body puts it 120 to 180 ms after the body's
  // start.
  const double tailOffset = mainDelay + Draws::round(bodyMs * d.rand(0.40, 0.60));

  // `bodyMs` was taken above because `body` is moved from here.
  return {{
      {{"Attack", "立ち上がり"}, std::move(hit), 0, swell ? -15.0 : -10.0, -9},
      {{"Body", "音の芯"}, std::move(body), static_cast<int>(mainDelay), -7, 0},
      {{"Tail", "余韻"}, std::move(tail), static_cast<int>(tailOffset), t.tail == "short" ? -19.0 : -13.0, 17},
  }};
}

}  // namespace plinkwell
