/*
 * Checks a range in milliseconds against the clip's length and converts it to sample indices, or
 * returns a message in the caller's language.
 */
#include "reference/reference_range.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/numbers.h"
#include "reference/reference_messages.h"

namespace plinkwell {

double maxRefMs(size_t sampleCount) {
  return std::max(20.0, std::ceil(static_cast<double>(sampleCount) * 1000 / rate));
}

Result<SampleRange> referenceRange(double a, double b, size_t sampleCount, Lang lang) {
  if (!std::isfinite(a) || !std::isfinite(b) || a < 0 || b > maxRefMs(sampleCount) || b - a < 20)
    return Result<SampleRange>::failure(std::string(referenceMessages.invalidRange(lang)));
  const double count = static_cast<double>(sampleCount);
  SampleRange r;
  // For 1000 samples maxRefMs is 21 and 21 * 48 is 1008, so the end is held at 1000.
  r.end = static_cast<size_t>(std::min(count, std::ceil(b * 48)));
  r.start = static_cast<size_t>(std::min(static_cast<double>(r.end), std::floor(a * 48)));
  return r;
}

}  // namespace plinkwell
