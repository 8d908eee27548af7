// The start of a long WAV file as a short WAV file of its own. The studio keeps only the first
// 8 seconds of a reference, but the platform's decoder decodes whatever it is given, and a long
// file at a low rate grows a hundredfold on its way to 32-bit floats at 48 kHz. Handed only the
// start, the decoder gives the same first 8 seconds at a small fraction of the memory.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/result.h"

namespace plinkwell {

/// How many bytes of a file's start the plan is read from.
inline constexpr size_t wavPrefixHeadBytes = 64 * 1024;

struct WavPrefixPlan {
  size_t dataOffset = 0;   ///< where the kept samples start in the file
  size_t keepBytes = 0;    ///< how many bytes of samples to read from there
  size_t wholeLength = 0;  ///< the whole file's length at 48 kHz, rounded up
};

/// The plan for a WAV file whose first bytes are `head` (at most wavPrefixHeadBytes are looked
/// at) and whose size is `fileSize`: the samples of the first 8 seconds and a quarter of a
/// second more, so that the decoder's resampler has what follows the last kept sample. Fails
/// for anything readWav would refuse, and when the samples start beyond `head`; the caller
/// then decodes the whole file as before.
Result<WavPrefixPlan> planWavPrefix(std::span<const uint8_t> head, size_t fileSize);

/// The short file: the chunks of `head` before the samples, then `samples` (the plan's bytes),
/// with the sizes in its headers set to match.
Result<std::vector<uint8_t>> wavPrefixFile(std::span<const uint8_t> head, size_t fileSize,
                                           std::span<const uint8_t> samples);

}  // namespace plinkwell
