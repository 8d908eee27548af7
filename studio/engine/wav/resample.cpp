#include "engine/wav/resample.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/numbers.h"
#include "engine/target_clones.h"
#include "engine/wav/export_settings.h"

namespace plinkwell {

std::optional<ResampleKernel> buildResampleKernel(int target) {
  if (!isExportRate(target)) return std::nullopt;
  ResampleKernel k;
  k.factor = std::min(1.0, target / static_cast<double>(rate));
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
  k.stride = (k.taps + 3) / 4 * 4;
  k.lanes.assign(static_cast<size_t>(polyPhases + 1) * static_cast<size_t>(k.stride), 0.0);
  for (size_t phase = 0; phase <= polyPhases; ++phase)
    std::copy_n(k.weights.begin() + static_cast<std::ptrdiff_t>(phase * static_cast<size_t>(k.taps)), k.taps,
                k.lanes.begin() + static_cast<std::ptrdiff_t>(phase * static_cast<size_t>(k.stride)));
  return k;
}

const ResampleKernel* resampleKernel(int target) {
  // Batch exports ask from several threads at once: each filter is built exactly once and
  // only read after that.
  static std::array<std::optional<ResampleKernel>, exportRates.size()> cache;
  static std::array<std::once_flag, exportRates.size()> built;
  const auto at = std::find(exportRates.begin(), exportRates.end(), target);
  if (at == exportRates.end()) return nullptr;
  const auto index = static_cast<size_t>(at - exportRates.begin());
  std::call_once(built[index], [&] { cache[index] = buildResampleKernel(target); });
  return &*cache[index];
}

namespace {

/// The input as doubles with `width` zeros before it and `width` + 4 after it (the
/// kernel's zero lanes read up to three past the last tap), so every output sample takes
/// all of its taps from one run of memory (the last output's centre lies before the
/// input's end, or at 0 for an empty input): positions beyond the input are silence.
std::vector<double> padded(std::span<const float> in, int width) {
  std::vector<double> out(in.size() + 2 * static_cast<size_t>(width) + 4, 0.0);
  std::copy(in.begin(), in.end(), out.begin() + width);
  return out;
}

/// Dot product of the weights with the input: four running sums over the taps, which
/// vectorise, added pairwise at the end (the zero lanes add zeros, which change no sum).
/// The order is fixed in the source, so every build (WebAssembly included) sums the same
/// way.
PLINKWELL_CLONES void resampleInto(const std::vector<double>& in, const ResampleKernel& k, double ratio,
                                   std::vector<float>& out) {
  const int stride = k.stride;
  for (size_t i = 0; i < out.size(); ++i) {
    const double src = static_cast<double>(i) * ratio;
    const double b = std::floor(src);
    const auto phase = static_cast<int>(roundHalfUp((src - b) * polyPhases));
    const double* __restrict w = k.lanes.data() + static_cast<size_t>(phase) * static_cast<size_t>(stride);
    // Tap 0 weighs input sample b - width, which sits at b in the padded copy.
    const double* __restrict x = in.data() + static_cast<size_t>(b);
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (int t = 0; t < stride; t += 4) {
      s0 += x[t] * w[t];
      s1 += x[t + 1] * w[t + 1];
      s2 += x[t + 2] * w[t + 2];
      s3 += x[t + 3] * w[t + 3];
    }
    out[i] = static_cast<float>((s0 + s1) + (s2 + s3));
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
    resampleInto(padded(channels[c], k.width), k, ratio, result.owned[c]);
    result.views[c] = result.owned[c];
  }
  return result;
}

}  // namespace plinkwell
