/*
 * Turns a parsed sound word into a playable recipe. The take picks the voice and phrasing, while
 * the candidate index shifts pitch, tempo and effects. Token lengths are summed first, because the
 * time per beat and the total duration must be known before events can be placed as fractions of
 * the whole. Effects are set from the word's character, then scaled by the take, and finally
 * overridden by an explicit texture.
 */
#include "text/word_patch.h"

#include <algorithm>
#include <cmath>

#include "engine/classic_patch.h"
#include "engine/kinds.h"
#include "engine/numbers.h"
#include "engine/rng.h"
#include "text/text_chars.h"
#include "text/word_tables.h"

namespace plinkwell {
namespace {

// An explicit texture overrides the word's own character. Under automatic the first flag that
// holds wins: a spec both heavy and metallic uses the heavy palette.
const std::array<std::string_view, 9>& voiceList(const WordSpec& spec, Texture color) {
  const WordPalettes& p = wordPalettes();
  switch (color) {
    case Texture::round:
      return p.round;
    case Texture::metal:
      return p.hard;
    case Texture::noise:
      return p.grain;
    default:
      return spec.heavy ? p.heavy : spec.wind ? p.wind : spec.metallic ? p.metal : p.tone;
  }
}

// Makes a pulse factor usable: NaN, infinity, zero and negatives become 1, and 6 is capped at 4.
double positive(double x) { return std::isfinite(x) && x > 0 ? std::min(x, 4.0) : 1.0; }

bool letterIn(const WordToken& t, std::u32string_view set) {
  const std::u32string ch = decodeUtf8(t.ch);
  return !ch.empty() && set.find(ch.front()) != std::u32string_view::npos;
}

}  // namespace

Patch wordPatch(const WordSpec& spec, int index, uint32_t seed, const WordPatchOptions& options) {
  if (spec.tokens.empty()) {
    // Every recipe needs an event; a hand-made spec without tokens sounds as one plain beep.
    WordSpec one = spec;
    // The default token makes the copy non-empty, so the recursion goes only one level deep.
    one.tokens.emplace_back();
    one.tokens.back().ch = "ピ";
    return wordPatch(one, index, seed, options);
  }
  index = std::clamp(index, 0, 2);
  // The bounds match the nine entries of each palette and of the take shapes, both indexed by
  // take.
  const int take = std::clamp(options.take.value_or(index), 0, 8);
  const auto i = static_cast<size_t>(index);
  const double di = index;
  // All variation comes from this one generator, so adding, removing or reordering a draw changes
  // every later value for the same seed.
  Rng r = rng(seed);

  const auto& list = voiceList(spec, options.color);
  const std::string voice(list[static_cast<size_t>(take)]);
  static constexpr std::array<double, 3> indexPitch{-3, 3, -1};
  const double pitch = clamp((spec.heavy ? -5 : spec.high ? 5 : 0) + indexPitch[i] + roundHalfUp(4 * r() - 2), -30, 30);
  const std::string kind = findKind(spec.kind) ? spec.kind : "select";
  // Only the flavor and the sweep are taken from this base; length, events and the other effects
  // are worked out below.
  const Patch base = patch(kind, voice, pitch, 100, seed);

  Patch p;
  p.kind = kind;
  p.voice = voice;
  p.pitch = pitch;
  p.seed = seed;
  p.flavor = base.flavor;
  p.fx.sweep = base.fx.sweep;

  const WordTakeShape& shape = wordTakeShapes()[static_cast<size_t>(take)];
  const size_t count = std::min(spec.tokens.size(), wordTokenLimit);
  std::vector<double> beats(count);
  double ticks = 0;
  bool longToken = false;
  for (size_t k = 0; k < count; ++k) {
    const WordToken& t = spec.tokens[k];
    // The floor keeps a token of zero stretch audible: 0.05 beat, then scaled by the phrasing,
    // which repeats every three tokens.
    beats[k] = std::fmax(0.05, t.stretch) * shape.phrasing[k % 3];
    ticks += std::fmax(0, t.gap) + beats[k];
    longToken = longToken || t.stretch > 1.5;
  }
  if (!(ticks > 0)) ticks = 1;

  const double baseUnit = spec.heavy ? (longToken ? 0.208 : 0.145) : spec.wind ? 0.115 : spec.metallic ? 0.069 : 0.083;
  static constexpr std::array<double, 3> indexTime{1, 0.83, 1.19};
  double unit = baseUnit * indexTime[i] * (0.94 + 0.12 * r()) * sanePacing(options.speed) * positive(options.cadence);
  // The length cap is applied last and so beats the 0.026 floor: 200 ticks give 3.05 / 200, about
  // 0.015 seconds per beat. With the longest tail, 0.048, the phrase still stays below 3.16.
  unit = std::fmin(3.05 / ticks, std::fmax(0.026, unit));
  const double tail = spec.stop ? 0.008 : spec.heavy ? 0.048 : 0.023;
  const double seconds = clamp(ticks * unit + tail, 0.05, 3.16);
  p.n = static_cast<int>(roundHalfUp(seconds * rate));

  const bool arpeggio = kind == "power" || kind == "coin";
  const double articulationShape = positive(options.shape);
  double pos = 0;
  for (size_t k = 0; k < count; ++k) {
    const WordToken& t = spec.tokens[k];
    pos += std::fmax(0, t.gap);
    Event e;
    // Event times are fractions of the whole sound. One plain token with unit 0.083 and tail 0.023
    // lasts 0.106 seconds and, at articulation 0.87, ends at about 0.68.
    e.start = pos * unit / seconds;
    const bool accented = spec.mixed && t.weight == "heavy";
    const bool abrupt = t.cut || (k + 1 == count && spec.stop);
    const double f = accented ? 0.9 : t.click ? 0.29 : abrupt ? 0.54 : t.nasal ? 0.98 : 0.87;
    // Capping the articulation at 1 keeps an event inside its own beat; pos still advances by the
    // full beat, so shortening leaves a rest, not a faster rhythm.
    e.end = std::fmin(1, (pos + beats[k] * std::fmin(1, f * articulationShape)) * unit / seconds);
    pos += beats[k];

    e.from = letterIn(t, U"イキシチニヒミリピビエケ") ? 7 : letterIn(t, U"ウクスツヌフムルブオコトドボ") ? -5 : 0;
    // Coin and power words climb 3 per token, levelling off at 15 from the sixth token on.
    if (arpeggio) e.from += std::min(3.0 * static_cast<double>(k), 15.0);
    if (accented) e.from -= 13;
    const bool glide = !t.glide.empty();
    const double motion = accented     ? -14
                          : t.click    ? -17
                          : spec.heavy ? -11
                          : spec.wind  ? (glide ? 14 : 8)
                          : glide      ? 9
                          : t.nasal    ? -4
                                       : 0;
    const double bend = std::isfinite(t.bend) ? t.bend : 0;
    // A non-zero bend replaces the motion derived from the token's character instead of adding to
    // it. Candidate 2 gets a wider random spread than the others.
    e.to = clamp(e.from + (bend != 0 ? bend : motion) + (r() - 0.5) * (index == 2 ? 8 : 3), -36, 40);
    if (spec.mixed) {
      e.level = accented ? 1 : 0.56 + 0.12 * r();
    } else {
      e.level = k == 0 ? 1 : 0.70 + 0.28 * r();
    }
    e.curve = 0.53 + 0.85 * r();
    if (accented) {
      // Accents in a mixed phrase sound in the heavy palette, unless a chosen texture must colour
      // them too.
      const auto& own = options.color == Texture::automatic ? wordPalettes().heavy : list;
      e.voice = std::string(own[static_cast<size_t>(take)]);
    }
    p.events.push_back(std::move(e));
  }

  Fx& fx = p.fx;
  fx.attack = spec.wind ? 7 : 1;
  fx.release = spec.stop ? 3 : spec.heavy ? 56 : 16;
  fx.filter = spec.heavy ? 1700 + 1250 * di : spec.metallic ? 6900 + 2150 * di : 8500 + 1400 * di;
  static constexpr std::array<double, 3> bits{16, 12, 6};
  static constexpr std::array<double, 3> heavyDrive{18, 35, 58};
  static constexpr std::array<double, 3> lightDrive{0, 10, 26};
  fx.bits = bits[i];
  fx.drive = spec.heavy ? heavyDrive[i] : lightDrive[i];
  fx.echo = spec.stop ? 0 : index == 2 ? 20 : 0;
  fx.noise = spec.wind ? (index == 2 ? 75 : 29) : spec.metallic ? 20 : 6;

  // Scaling can round a short attack down to 0, so it is held to at least 1.
  fx.attack = std::fmax(1, roundHalfUp(fx.attack * shape.attack));
  fx.release = roundHalfUp(fx.release * shape.release);
  // From take 3 on the echo comes from the take, replacing the candidate's: take 4 gives 12. A
  // word that stops abruptly keeps 0.
  if (!spec.stop && take >= 3) {
    static constexpr std::array<double, 6> takeEcho{0, 12, 3, 18, 7, 4};
    fx.echo = takeEcho[static_cast<size_t>(take - 3)];
  }

  // This must stay last, since it overrides values set above. Metal only raises a low drive, so 0
  // becomes 13 but 58 stays.
  switch (options.color) {
    case Texture::round:
      fx.filter = 2900 + 900 * di;
      fx.drive = 0;
      fx.bits = 16;
      fx.noise = 0;
      fx.attack = std::fmax(fx.attack, 4);
      break;
    case Texture::metal:
      fx.filter = 11000 + 1800 * di;
      p.flavor.ratio = 2.25 + 0.313 * di;
      fx.drive = std::fmax(fx.drive, 13);
      break;
    case Texture::noise:
      fx.bits = 7 - di;
      fx.noise = 40 + 14 * di;
      fx.drive = 29 + 12 * di;
      break;
    default:
      break;
  }
  return p;
}

}  // namespace plinkwell
