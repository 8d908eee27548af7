/*
 * Renders a recipe and scans the whole buffer, so one NaN or infinite sample turns the result into
 * an error; an empty buffer passes.
 */
#include "engine/checked_synth.h"

#include <algorithm>
#include <cmath>

#include "engine/synth.h"

namespace plinkwell {

Result<std::vector<float>> synthChecked(const Patch& p) {
  std::vector<float> samples = synth(p);
  if (!std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); }))
    return Result<std::vector<float>>::failure("render: the sound has samples that are not finite numbers");
  return samples;
}

}  // namespace plinkwell
