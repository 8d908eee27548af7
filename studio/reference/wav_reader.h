// Reads the WAV files that the command-line tool measures: integer PCM of 8, 16, 24 or 32
// bits and IEEE float of 32 or 64 bits, any channel count, plain or extensible format.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/result.h"

namespace plinkwell {

/// Largest reference file accepted: 25 MiB (exactly this many bytes is allowed).
inline constexpr size_t referenceFileLimit = 25u * 1024u * 1024u;
/// Sample rates outside this range are refused as implausible.
inline constexpr uint32_t wavMinRate = 1000;
inline constexpr uint32_t wavMaxRate = 768000;

/// Where a WAV file's samples are and how they are encoded.
struct WavLayout {
  uint32_t format = 0;  ///< 1 integer PCM, 3 IEEE float
  uint32_t channels = 0;
  uint32_t rate = 0;
  uint32_t bits = 0;
  uint32_t blockAlign = 0;
  size_t formatOffset = 0;  ///< where the format chunk starts in the file
  size_t dataOffset = 0;    ///< where the samples start in the file
  size_t dataSize = 0;      ///< bytes of samples the file holds
  bool cutShort = false;    ///< the file ends before the size the data chunk's header gives
};

/// Reads the layout from `head`, the first bytes of a file of `fileSize` bytes: the format chunk
/// must lie in `head`, and the data chunk's header too. Fails with the undecodable-file message
/// as readWav does.
Result<WavLayout> readWavLayout(std::span<const uint8_t> head, size_t fileSize);

struct WavAudio {
  uint32_t rate = 0;
  std::vector<std::vector<float>> channels;  ///< the first frames, at most the requested count
  size_t totalFrames = 0;                    ///< whole frames the file holds
  /// The data chunk ends before the size its header gives (a copy or a recording that was
  /// cut off): the frames read are the whole frames that are there.
  bool cutShort = false;
};

/// Decodes at most `maxFrames` frames. Every failure (not a WAV, an unsupported encoding, a
/// header whose sizes or rate do not hold, a chunk before the data that runs past the end, no
/// whole frame) carries the undecodable-file message; a file over referenceFileLimit the size
/// message. A data chunk cut short is read as far as it goes, and says so.
Result<WavAudio> readWav(std::span<const uint8_t> bytes, size_t maxFrames);

/// Whether a WAV file of `fileSize` bytes, of which `head` is the start, has its data chunk cut
/// short. Only the chunk headers are read, so `head` needs to reach just past the data chunk's
/// header (64 KiB holds every ordinary header); false when it does not, or for no WAV.
bool wavDataCutShort(std::span<const uint8_t> head, size_t fileSize);

}  // namespace plinkwell
