/*
 * Folds channels to mono in one pass that also sums the power of the fold and of each channel,
 * which then decides whether the fold is kept.
 */
#include "reference/reference_fold.h"

#include <algorithm>

namespace plinkwell {

ReferenceClip foldReference(std::span<const std::vector<float>> channels, size_t decodedLength) {
  ReferenceClip clip;
  if (channels.empty()) return clip;
  // The shortest channel also limits cap, so the loop stays in bounds.
  size_t cap = std::min(decodedLength, referenceMaxSamples);
  for (const std::vector<float>& c : channels) cap = std::min(cap, c.size());
  clip.truncated = decodedLength > cap;
  clip.data.assign(cap, 0.0f);
  std::vector<double> level(channels.size(), 0.0);
  double monoPower = 0;
  const double count = static_cast<double>(channels.size());
  for (size_t j = 0; j < cap; ++j) {
    double sum = 0;
    for (size_t c = 0; c < channels.size(); ++c) {
      const double v = channels[c][j];
      sum += v;
      level[c] += v * v;
    }
    clip.data[j] = static_cast<float>(sum / count);
    monoPower += static_cast<double>(clip.data[j]) * clip.data[j];
  }
  const size_t loudest = static_cast<size_t>(std::max_element(level.begin(), level.end()) - level.begin());
  // Two channels with one silent keep 0.25 of the power, so the fold stays. Exact opposites keep 0
  // and are replaced.
  if (monoPower < 0.12 * level[loudest])
    clip.data.assign(channels[loudest].begin(), channels[loudest].begin() + static_cast<long>(cap));
  return clip;
}

}  // namespace plinkwell
