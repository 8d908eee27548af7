// chooseMoodRecipes and moodPatch: which forms a set of moods plays, and how.
#include <algorithm>
#include <cmath>

#include "engine/classic_patch.h"
#include "engine/numbers.h"
#include "engine/rng.h"
#include "text/mood.h"

namespace plinkwell {

// Chooses which forms a set of moods plays and turns a chosen form into a playable patch.
// chooseMoodRecipes builds a deck, with the best matches first and neighbouring moods last, and
// deals three cards per turn; each pass through the deck moves on to the next style. moodPatch
// then lays the averaged mood shift, the texture, the pacing and that style over the form, with
// small variations drawn from the seed.
std::array<MoodPick, 3> chooseMoodRecipes(std::span<const std::string> tags, int turn) {
  std::array<MoodPick, 3> out{};
  if (tags.empty()) {
    // No mood: nothing is recognised upstream; a caller asking anyway hears calm.
    static const std::array<std::string, 1> calm{"calm"};
    return chooseMoodRecipes(calm, turn);
  }
  const auto has = [&](std::string_view id) { return std::find(tags.begin(), tags.end(), id) != tags.end(); };
  std::array<MoodRecipe, 3> preferred;
  if (has("uneasy") && has("nostalgic")) {
    preferred = moodRetroUneasy();
  } else if (tags.size() == 1) {
    preferred = moodRecipesOf(tags[0]);
  } else {
    preferred[0] = moodRecipesOf(tags[0])[0];
    preferred[1] = moodRecipesOf(tags[1])[1];
    // With several moods each slot comes from a different position: calm and warm give calm's
    // first, warm's second and calm's third recipe.
    preferred[2] = moodRecipesOf(tags.size() > 2 ? tags[2] : tags[0])[2];
  }

  std::vector<MoodRecipe> deck;
  const auto add = [&](const MoodRecipe& r) {
    // Comparing forms alone means the first label stays, so a preferred recipe keeps its wording
    // when a later mood brings the same form.
    if (std::none_of(deck.begin(), deck.end(), [&](const MoodRecipe& d) { return d.form == r.form; }))
      deck.push_back(r);
  };
  for (const MoodRecipe& r : preferred) add(r);
  for (const std::string& tag : tags) {
    for (const MoodRecipe& r : moodRecipesOf(tag)) add(r);
  }
  std::vector<std::string_view> visited;
  for (const std::string& tag : tags) {
    for (std::string_view near : moodNeighbors(tag)) {
      if (near.empty() || has(near) || std::find(visited.begin(), visited.end(), near) != visited.end()) continue;
      visited.push_back(near);
      for (const MoodRecipe& r : moodRecipesOf(near)) add(r);
    }
  }

  turn = std::max(0, turn);
  const int size = static_cast<int>(deck.size());
  // Calm alone yields five forms, so two sets: turn 0 deals cards 0, 1, 2, turn 1 deals 3, 4, 0,
  // and turn 2 starts over with style 1.
  const int sets = std::max(2, (size + 2) / 3);
  const int base = (turn % sets) * 3;
  const int round = turn / sets;
  for (int i = 0; i < 3; ++i) {
    out[static_cast<size_t>(i)] = {deck[static_cast<size_t>((base + i) % size)], round % 3};
  }
  return out;
}

Patch moodPatch(const MoodRecipe& recipe, std::span<const std::string> tags, uint32_t seed, double pacing,
                Texture texture, int style) {
  const MoodForm* found = findMoodForm(recipe.form);
  const MoodForm& form = found ? *found : moodForms().front();
  style = std::clamp(style, 0, 2);
  Rng r = rng(seed);
  Patch p = patch(form.kind, form.voice, 0, 100, seed);
  p.kind = std::string(form.kind);
  p.voice = std::string(form.voice);
  p.seed = seed;
  p.editGainDb.reset();

  MoodShift shift{0, 0, 0, 0};
  int counted = 0;
  for (const std::string& tag : tags) {
    const Mood* mood = findMood(tag);
    if (!mood) continue;
    shift.tone += mood->shift.tone;
    shift.drive += mood->shift.drive;
    shift.tail += mood->shift.tail;
    shift.noise += mood->shift.noise;
    ++counted;
  }
  // Averaging keeps several moods from adding up: calm and bright give a tone of (-1350 + 2350) /
  // 2 = 500. Unknown tags do not count, and with none known the shift stays zero.
  if (counted > 0) {
    shift.tone /= counted;
    shift.drive /= counted;
    shift.tail /= counted;
    shift.noise /= counted;
  }

  // The draws run in a fixed order: pitch, length, then one curve per event. Adding or moving one
  // changes the sound of existing seeds.
  p.pitch = std::floor(3 * r()) - 1;
  static constexpr std::array<double, 3> styleLength{1, 0.78, 1.18};
  p.n = std::clamp(static_cast<int>(roundHalfUp(form.ms * sanePacing(pacing) * styleLength[static_cast<size_t>(style)] *
                                                (0.96 + 0.08 * r()) * 48)),
                   1, 320000);
  p.events.clear();
  for (const MoodFormEvent& fe : form.events) {
    Event e;
    e.start = fe.start;
    e.end = fe.end;
    e.from = fe.from;
    e.to = fe.to;
    e.level = fe.level;
    e.curve = 0.81 + 0.36 * r();
    if (!fe.voice.empty()) e.voice = std::string(fe.voice);
    p.events.push_back(std::move(e));
  }

  Fx& fx = p.fx;
  const double textureTone = texture == Texture::round ? -1500 : texture == Texture::metal ? 1600 : 0;
  fx.filter = clamp(roundHalfUp(form.filter + 0.55 * shift.tone + textureTone), 1000, 15500);
  fx.bits = texture == Texture::noise ? std::min(form.bits, 7.0) : form.bits;
  fx.echo = clamp(roundHalfUp(form.echo + 0.45 * shift.tail), 0, 40);
  fx.noise = clamp(roundHalfUp(shift.noise + (texture == Texture::noise ? 24 : 0)), 0, 38);
  fx.attack = form.attack;
  fx.release = form.release;
  fx.sweep = 100;
  const double textureDrive = texture == Texture::metal ? 9 : texture == Texture::noise ? 14 : 0;
  fx.drive = clamp(roundHalfUp(2 + shift.drive + textureDrive), 0, 50);

  if (style == 1) {
    for (Event& e : p.events) {
      // Shortens from the end only, so the rhythm of the starts stays: 0.2 to 0.6 becomes 0.2 to
      // 0.428.
      e.end = e.start + 0.57 * (e.end - e.start);
      e.curve = 0.65;
    }
    fx.release = std::min(19.0, fx.release);
    fx.echo = 0;
  } else if (style == 2) {
    for (Event& e : p.events) {
      // Squeezing the events makes room for the answer at 0.79: one that ended at 1 now ends at
      // 0.78.
      e.start *= 0.72;
      e.end *= 0.78;
    }
    Event answer = p.events.back();
    answer.start = 0.79;
    answer.end = 0.99;
    // Must come before the next line, since both offsets count from the old end pitch: 72 gives 67
    // falling to 65.
    answer.from = answer.to - 5;
    answer.to = answer.to - 7;
    answer.level *= 0.47;
    p.events.push_back(std::move(answer));
    fx.echo = std::min(39.0, fx.echo + 5);
  }
  return p;
}

}  // namespace plinkwell
