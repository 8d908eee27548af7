// The records behind the public library's opaque types.
#pragma once

#include <optional>
#include <string>

#include "engine/patch.h"
#include "layers/layer.h"
#include "plinkwell/plinkwell.hpp"

namespace plinkwell {

struct Recipe::Impl {
  Patch patch;
};

/// Wraps an internal recipe in the public type.
Recipe makeRecipe(Patch patch);

struct Project::Impl {
  Studio studio;
};

/// Why no WAV file can hold `frames` frames of `channels` channels at `settings` (RIFF sizes
/// are 32-bit), or nothing. Computed without allocating or overflowing, so a length no file
/// can hold is refused before a buffer of that length is asked for.
std::optional<std::string> wavSizeRefusal(size_t frames, int channels, WavSettings settings);

/// encodeWav of one or two channels of equal length given as views.
Expected<std::vector<uint8_t>> encodeWavChannels(std::span<const std::span<const float>> channels, WavSettings settings,
                                                 double scale = 1);

}  // namespace plinkwell
