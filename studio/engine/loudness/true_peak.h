// The true peak of a 48000 Hz channel: the peak of the signal between its samples, as a
// digital-to-analogue converter would produce it.
#pragma once

#include <span>

namespace plinkwell {

/// The largest magnitude of the channel oversampled four times (BS.1770-4 Annex 2: a
/// polyphase interpolating filter, 12 taps a phase), or of its samples where larger. Linear.
double truePeakOf(std::span<const float> channel);

}  // namespace plinkwell
