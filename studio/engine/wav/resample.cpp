#include "engine/wav/resample.h"

#include <algorithm>
#include <cmath>

#include "engine/numbers.h"
#include "engine/wav/export_settings.h"

namespace plinkwell {

std::optional<ResampleKernel> buildResampleKernel(int target) {
  if (!isExportRate(target)) return std::nullopt;
  ResampleKernel k;
  k.factor = std::min(1.0, target / 48000.0);
  k.width = static_cast<int>(std::ceil(18 / k.factor));
  k.cut = 0.94 * k.factor;
  k.taps = 2 * k.width + 1;
  k.weights.assign(static_cast<size_t>(polyPhases + 1) * static_cast<size_t>(k.taps), 0.0);
  for (int phase = 0; phase <= polyPhases; ++phase) {
    const double offset = static_cast<double>(phase) / polyPhases;
    double* row = k.weights.data() + static_cast<size_t>(phase) * static_cast<size_t>(k.taps);
    double sum = 0;
    for (int tap = -k.width; tap <= k.width; ++tap) {
      const double x = tap - offset;
      const double a = std::abs(x) / k.width;
      double weight = 0;
      if (a < 1) {
        const double window = 0.42 + 0.5 * std::cos(pi * a) + 0.08 * std::cos(2 * pi * a);
        const double sinc = std::abs(x) < 1e-10 ? k.cut : std::sin(pi * x * k.cut) / (pi * x);
        weight = window * sinc;
      }
      row[tap + k.width] = weight;
      sum += weight;
    }
    // Unity gain for a constant signal at every phase, whatever the window left over.
    for (int t = 0; t < k.taps; ++t) row[t] /= sum;
  }
  return k;
}

const ResampleKernel* resampleKernel(int target) {
  static std::array<std::optional<ResampleKernel>, exportRates.size()> cache;
  const auto at = std::find(exportRates.begin(), exportRates.end(), target);
  if (at == exportRates.end()) return nullptr;
  std::optional<ResampleKernel>& slot = cache[static_cast<size_t>(at - exportRates.begin())];
  if (!slot) slot = buildResampleKernel(target);
  return &*slot;
}

namespace {

void resampleInto(std::span<const float> in, const ResampleKernel& k, double ratio, std::vector<float>& out) {
  const auto len = static_cast<long long>(in.size());
  for (size_t i = 0; i < out.size(); ++i) {
    const double src = static_cast<double>(i) * ratio;
    const double b = std::floor(src);
    const auto phase = static_cast<int>(roundHalfUp((src - b) * polyPhases));
    const std::span<const double> w = k.row(phase);
    const auto base = static_cast<long long>(b);
    const long long first = std::max(0LL, base - k.width);
    const long long last = std::min(len - 1, base + k.width);
    double sum = 0;
    for (long long j = first; j <= last; ++j)
      sum += in[static_cast<size_t>(j)] * w[static_cast<size_t>(j - base + k.width)];
    out[i] = static_cast<float>(sum);
  }
}

}  // namespace

ResampledChannels resampleChannels(std::span<const std::span<const float>> channels, int target) {
  ResampledChannels result;
  if (!isExportRate(target)) {
    result.error = "unsupported sample rate " + std::to_string(target) + " Hz";
    return result;
  }
  if (channels.empty() || channels.size() > 2) {
    result.error = "expected 1 or 2 channels, got " + std::to_string(channels.size());
    return result;
  }
  if (channels.size() == 2 && channels[0].size() != channels[1].size()) {
    result.error = "channels differ in length (" + std::to_string(channels[0].size()) + " and " +
                   std::to_string(channels[1].size()) + " samples)";
    return result;
  }
  result.count = channels.size();
  if (target == rate) {
    std::copy(channels.begin(), channels.end(), result.views.begin());
    return result;
  }
  const ResampleKernel& k = *resampleKernel(target);
  const double len = static_cast<double>(channels[0].size());
  const auto m = static_cast<size_t>(std::max(1.0, roundHalfUp(len * target / rate)));
  const double ratio = static_cast<double>(rate) / target;
  for (size_t c = 0; c < result.count; ++c) {
    result.owned[c].resize(m);
    resampleInto(channels[c], k, ratio, result.owned[c]);
    result.views[c] = result.owned[c];
  }
  return result;
}

}  // namespace plinkwell
