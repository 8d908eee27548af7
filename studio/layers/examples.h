// The example mixes of "See examples" and "Randomize unlocked layers".
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/label.h"
#include "layers/layer.h"

namespace plinkwell {

/// One layer row of an example.
struct ExampleRow {
  Label name;
  std::string_view kind;
  std::string_view voice;
  double startMs;
  double db;
  double pitch;  ///< semitones
  double durationMs;
  double pan;
};

struct Example {
  std::string_view key;
  Label caption;
  std::span<const ExampleRow> rows;
};

/// The six examples in menu order.
std::span<const Example> presets();
const Example* findPreset(std::string_view key);

/// The layers of one example, jittered by rng(seed): names in `lang`, ids from `words`.
/// An unknown key gives no layers.
std::vector<Layer> buildKit(std::string_view key, uint32_t seed, Lang lang, const WordSource& words);

/// "Randomize unlocked layers": each unlocked layer at position i is made anew from rng(seeds[i])
/// (seeds holds one fresh word per position); locked layers stay byte for byte.
void shuffleStudio(Studio& studio, std::span<const uint32_t> seeds);

}  // namespace plinkwell
