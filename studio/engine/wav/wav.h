// RIFF WAVE files of the studio's sounds: 8-bit unsigned, 16/24-bit PCM or 32-bit float,
// mono or stereo, at any export rate.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/patch.h"
#include "engine/wav/export_settings.h"

namespace plinkwell {

/// The bytes of a WAV file, or why none could be written.
struct WavResult {
  std::vector<uint8_t> bytes;
  std::string error;  ///< empty on success
  bool ok() const { return error.empty(); }
};

/// A 16-bit mono WAV file at 48000 Hz of `pcm` (samples clamped to -1..1).
WavResult wave(std::span<const float> pcm);

/// The WAV file of one or two 48000 Hz channels (left then right), resampled to
/// `opts.rate`, written at `opts.depth`, each sample multiplied by the linear gain `scale`
/// first. PCM depths clamp to -1..1, float does not; no dither. Errors: a rate or depth
/// outside the export lists, a non-finite scale, no channel or more than two, channels of
/// different lengths, a file too long for RIFF's 32-bit sizes.
WavResult exportWav(std::span<const std::span<const float>> channels,
                    const ExportSettings& opts = defaultExportSettings, double scale = 1);

/// The mono WAV file of an entry's `data`. An entry without samples still gives a valid
/// file: an empty data chunk at 48000 Hz, one silent frame at other rates.
WavResult exportWav(const Entry& entry, const ExportSettings& opts = defaultExportSettings, double scale = 1);

}  // namespace plinkwell
