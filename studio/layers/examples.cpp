/*
 * Turns the rows of an example into layers, and remakes the unlocked layers of an existing studio.
 * buildKit runs one generator through all its rows, so a row's values depend on the draws of the
 * rows before it. shuffleStudio starts a generator per layer, so a layer's result depends on its
 * own seed, position and present state.
 */
#include "layers/examples.h"

#include <cmath>

#include "engine/classic_patch.h"
#include "engine/numbers.h"
#include "engine/rng.h"
#include "engine/voices.h"

namespace plinkwell {
namespace {

Event sweepEvent(double from, double to, double curve) {
  Event e;
  e.start = 0;
  e.end = 1;
  e.from = from;
  e.to = to;
  e.curve = curve;
  e.level = 1;
  return e;
}

}  // namespace

std::vector<Layer> buildKit(std::string_view key, uint32_t seed, Lang lang, const WordSource& words) {
  std::vector<Layer> out;
  const Example* example = findPreset(key);
  if (!example) return out;
  Rng r = rng(seed);
  // A whole number from -n to n: with n = 3, a draw of 0.9 gives 0.8 * 3 = 2.4, so 2.
  const auto jitter = [&r](double n) { return roundHalfUp((r() * 2 - 1) * n); };
  bool first = true;
  for (const ExampleRow& row : example->rows) {
    const double pitch = row.pitch + jitter(3);
    const auto recipeSeed = static_cast<uint32_t>(std::floor(r() * 4294967296.0));
    Patch p = patch(row.kind, row.voice, pitch, 100, recipeSeed);
    // Varies the length between 87% and 113%; a draw of 0.5 leaves 640 ms as it is, 30720 samples.
    p.n = static_cast<int>(roundHalfUp(row.durationMs * (0.87 + r() * 0.26) * 48));
    if (first && key == "shutdown") {
      p.events = {sweepEvent(11, -29, 1.4)};
      p.fx.bits = 7;
      p.fx.sweep = 100;
    } else if (first && key == "teleport") {
      p.fx.echo = 35;
    } else if (first && key == "arcade") {
      p.events = {sweepEvent(1, -11, 0.62)};
      p.fx.filter = 360;
    }
    // A row at 0 stays there and takes no draw; a row at 5 ms moved by -12 is held at 0.
    const double start = row.startMs != 0 ? std::fmax(0, row.startMs + jitter(12)) : 0;
    out.push_back(makeLayer(p, std::string(row.name(lang)), words, start, row.db, row.pan));
    first = false;
  }
  return out;
}

void shuffleStudio(Studio& studio, std::span<const uint32_t> seeds) {
  const auto all = voices();
  for (size_t i = 0; i < studio.layers.size() && i < seeds.size(); ++i) {
    Layer& layer = studio.layers[i];
    // Position still advances past a locked layer, so the others keep their seeds and modes.
    if (layer.lock) continue;
    Rng r = rng(seeds[i]);
    const size_t mode = i % 3;
    std::vector<std::string_view> others;
    for (const Voice& v : all)
      if (v.key != layer.patch.voice) others.push_back(v.key);
    // The current voice is not in the list, so the layer is sure to change voice.
    const std::string_view voice = others[static_cast<size_t>(std::floor(r() * static_cast<double>(others.size())))];
    const double pitch = clamp(layer.patch.pitch + roundHalfUp((r() - 0.5) * 28), -30, 30);
    const Patch old = layer.patch;
    Patch p = patch(old.kind, voice, pitch, 100, seeds[i]);
    // 0.56 to 1.58 times the old length, held between 40 ms and 3.2 s.
    p.n = static_cast<int>(clamp(roundHalfUp(old.n * (0.56 + r() * 1.02)), 1920, 153600));
    constexpr double crush[] = {16, 10, 6};
    p.fx.bits = crush[mode];
    p.fx.filter = roundHalfUp(650 + r() * 11600);
    p.fx.drive = roundHalfUp(r() * 67);
    p.fx.echo = mode == 2 ? roundHalfUp(23 + r() * 27) : 0;
    // Leans towards later starts: the shift runs from -15 to 67.
    layer.offset = clamp(layer.offset + roundHalfUp((r() - 0.18) * 82), 0, layerOffsetMax);
    layer.patch = std::move(p);
    layer.order = PatchOrder::made;
  }
}

}  // namespace plinkwell
