// The millisecond range of a stored reference clip that a measurement covers.
#pragma once

#include <cstddef>

#include "engine/label.h"
#include "engine/result.h"

namespace plinkwell {

/// max(20, ceil(count * 1000 / 48000)): the end of the whole clip in ms, at least 20.
double maxRefMs(size_t sampleCount);

/// Samples floor(a * 48) up to, not including, ceil(b * 48) (limited to the clip).
struct SampleRange {
  size_t start = 0;
  size_t end = 0;
};

/// The range a..b ms of a clip of `sampleCount` samples, or referenceMessages.invalidRange when
/// a or b is not finite, a < 0, b > maxRefMs or b - a < 20.
Result<SampleRange> referenceRange(double a, double b, size_t sampleCount, Lang lang);

}  // namespace plinkwell
