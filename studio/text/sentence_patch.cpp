// sentenceVoice and sentencePatch: a timeline into one recipe with a voice per event.
#include <algorithm>
#include <array>

#include "engine/classic_patch.h"
#include "engine/numbers.h"
#include "engine/rng.h"
#include "text/sentence.h"

namespace plinkwell {
namespace {

// Turns a timeline of sounds into one recipe with an event per row, placed as fractions of the
// total length. sentencePatch asks sentenceVoice for each event's voice, which comes from the
// profile itself or, under a chosen texture, from the tables here. The take, held to 0..8, selects
// the voice, the pitch offset and the effects row together. All variation is drawn from one
// generator started with the caller's seed, so the order of the draws is part of the result.
constexpr std::array<std::string_view, 9> roundedVoices{"sine",     "triangle", "pluck", "additive", "morph",
                                                        "triangle", "sine",     "pluck", "fm"};
constexpr std::array<std::string_view, 9> metallicVoices{"modal", "metal", "fm",    "hardSync", "steps",
                                                         "pd",    "modal", "metal", "additive"};
constexpr std::array<std::string_view, 9> grainyVoices{"lfsr",     "noise", "steps", "grains", "saw",
                                                       "hardSync", "steps", "lfsr",  "pd"};

struct TakeFx {
  double attack, release, bits, drive, filter;
};
constexpr std::array<TakeFx, 9> takeFx{{
    {2, 15, 16, 0, 13200},
    {2, 12, 14, 3, 11200},
    {1, 10, 12, 8, 9300},
    {1, 6, 10, 0, 14900},
    {6, 24, 14, 5, 7100},
    {12, 38, 16, 1, 5800},
    {1, 7, 8, 8, 12800},
    {8, 30, 14, 2, 10200},
    {3, 13, 11, 5, 8300},
}};
// Semitones added to the start of every event in a take, so the whole sentence shifts and the
// intervals between its sounds stay.
constexpr std::array<double, 9> takePitch{-1, 1, 0, -3, 2, -1, 3, -2, 0};

}  // namespace

std::string_view sentenceVoice(std::string_view id, int take, Texture texture) {
  take = std::clamp(take, 0, 8);
  const auto t = static_cast<size_t>(take);
  // A negative index falls back to the first profile, so the table lookup stays in range.
  const int position = std::max(0, sentenceProfileIndex(id));
  const SentenceProfile& profile = sentenceProfiles()[static_cast<size_t>(position)];
  if (texture == Texture::automatic) {
    if (t < profile.voices.size()) return profile.voices[t];
    // With 3 voices and 6 extras, take 3 gets extras[0] and take 8 gets extras[5]; a profile with
    // 9 voices does not get this far.
    if (!profile.extras.empty()) return profile.extras[(t - profile.voices.size()) % profile.extras.size()];
    return profile.voices[t % profile.voices.size()];
  }
  if (texture == Texture::round) {
    static constexpr std::array<std::string_view, 3> airy{"grains", "noise", "grains"};
    static constexpr std::array<std::string_view, 3> ringing{"modal", "pluck", "additive"};
    if (id == "wind" || id == "noise" || id == "spark" || id == "paper") return airy[t % 3];
    if (id == "metal") return ringing[t % 3];
  }
  const auto& list = texture == Texture::round   ? roundedVoices
                     : texture == Texture::metal ? metallicVoices
                                                 : grainyVoices;
  // The profile's position shifts the start in the list, so different sounds in one take tend to
  // differ in voice. Take 2 at position 8 gives 10 % 9 = 1, the second entry.
  return list[(t + static_cast<size_t>(position)) % 9];
}

Patch sentencePatch(const SentenceTimeline& timeline, int take, uint32_t seed, double pacing, Texture texture) {
  take = std::clamp(take, 0, 8);
  const auto t = static_cast<size_t>(take);
  SentenceTimeline lines = timeline;
  if (lines.rows.empty()) {
    // Every recipe needs an event: a timeline without sounds plays one beep.
    SentenceStep beep;
    beep.id = "beep";
    lines = sentenceTimeline(std::span<const SentenceStep>(&beep, 1), take);
  }
  // At least 1, because the row times are divided by it below.
  const double total = std::max(1, lines.ms);
  const std::string firstVoice(sentenceVoice(lines.rows.front().step.id, take, texture));
  Patch p = patch("select", firstVoice, 0, 100, seed);
  Rng r = rng(seed);
  // At a pacing of 1, 500 ms gives 24000. Events are fractions of the whole, so reaching the cap
  // shortens them all in proportion.
  p.n = std::clamp(static_cast<int>(roundHalfUp(total * sanePacing(pacing) * 48)), 1, 320000);
  // Leaves just the events added below, one per row, whatever patch() put in.
  p.events.clear();
  for (const SentenceRow& row : lines.rows) {
    const SentenceProfile* profile = findSentenceProfile(row.step.id);
    if (!profile) profile = findSentenceProfile("beep");
    Event e;
    e.start = clamp(row.start / total, 0, 1);
    e.end = clamp(row.end / total, e.start, 1);
    e.voice = std::string(sentenceVoice(profile->id, take, texture));
    // On take 3 a step marked high starts at the profile's pitch + 9 - 3, six semitones up, before
    // the random part. This is the first of two draws per event; moving it past the one for the
    // curve would change what a seed sounds like.
    e.from = profile->pitch + 9 * row.step.pitch + takePitch[t] + 1.5 * (r() - 0.5);
    // Held to the range recipes keep when they are read back, as the word mode's are: a low
    // profile bent down would otherwise fall below -36 and sound otherwise once reopened.
    e.to = clamp(e.from + (row.step.bend != 0 ? 12 * row.step.bend : profile->motion), -36, 40);
    e.curve = 0.8 + 0.48 * r();
    e.level = row.step.gain > 0 ? 0.96 : row.step.gain < 0 ? 0.27 : 0.62;
    p.events.push_back(std::move(e));
  }
  const TakeFx& fx = takeFx[t];
  p.fx.attack = fx.attack;
  p.fx.release = fx.release;
  // The noise texture replaces the take's own bits and drive, so its takes differ here only in
  // attack, release and filter.
  p.fx.bits = texture == Texture::noise ? 7 : fx.bits;
  p.fx.drive = texture == Texture::noise ? 24 : fx.drive;
  p.fx.filter = texture == Texture::round ? 5200 : fx.filter;
  p.fx.echo = 0;
  p.fx.noise = 0;
  return p;
}

}  // namespace plinkwell
