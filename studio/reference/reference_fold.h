// Reduces decoded channels at 48000 Hz to the mono reference clip the studio measures.
#pragma once

#include <span>
#include <vector>

#include "engine/numbers.h"

namespace plinkwell {

/// The stored clip is at most 8 seconds at 48000 Hz.
inline constexpr size_t referenceMaxSamples = 8 * static_cast<size_t>(rate);

struct ReferenceClip {
  std::vector<float> data;
  bool truncated = false;  ///< the decoded sound was longer than referenceMaxSamples
  bool cutShort = false;   ///< the file ended before its data did (set by the file's reader)
};

/// The mean of the channels over the first referenceMaxSamples frames; when that fold
/// keeps less than 0.12 of the loudest channel's power (channels in opposite phase), that
/// channel alone. `decodedLength` is the full decoded length, which may exceed what the
/// channels hold.
ReferenceClip foldReference(std::span<const std::vector<float>> channels, size_t decodedLength);

}  // namespace plinkwell
