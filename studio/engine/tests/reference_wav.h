// The plain forms of the WAV sample conversion and the polyphase resampler: one sample at
// a time, a branch per depth, taps clipped at the input's ends. The tests hold the fast
// encoder and resampler against them, and the benchmarks time them side by side.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "engine/numbers.h"
#include "engine/wav/resample.h"

namespace plinkwell::reference {

inline double pcmLevel(double x) { return std::isnan(x) ? 0.0 : clamp(x, -1, 1); }

/// The data chunk of interleaved `channels` at `depth`, little-endian.
inline std::vector<uint8_t> wavData(std::span<const std::span<const float>> channels, int depth, double scale) {
  std::vector<uint8_t> out;
  auto le = [&](uint32_t v, int count) {
    for (int i = 0; i < count; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  for (size_t f = 0; f < channels[0].size(); ++f) {
    for (const auto& channel : channels) {
      const double x = channel[f] * scale;
      switch (depth) {
        case 8:
          le(static_cast<uint32_t>(clamp(roundHalfUp(pcmLevel(x) * 128 + 128), 0, 255)), 1);
          break;
        case 16:
          le(static_cast<uint32_t>(static_cast<int32_t>(roundHalfUp(pcmLevel(x) * 32767))), 2);
          break;
        case 24:
          le(static_cast<uint32_t>(static_cast<int32_t>(roundHalfUp(pcmLevel(x) * 8388607))), 3);
          break;
        default: {
          const float v = static_cast<float>(x);
          uint32_t bits;
          std::memcpy(&bits, &v, sizeof bits);
          le(bits, 4);
        }
      }
    }
  }
  return out;
}

/// One channel resampled to `target` (one of exportRates).
inline std::vector<float> resample(std::span<const float> in, int target) {
  const ResampleKernel& k = *resampleKernel(target);
  const double len = static_cast<double>(in.size());
  std::vector<float> out(static_cast<size_t>(std::max(1.0, roundHalfUp(len * target / rate))));
  const double ratio = static_cast<double>(rate) / target;
  const auto last = static_cast<long long>(in.size()) - 1;
  for (size_t i = 0; i < out.size(); ++i) {
    const double src = static_cast<double>(i) * ratio;
    const double b = std::floor(src);
    const std::span<const double> w = k.row(static_cast<int>(roundHalfUp((src - b) * polyPhases)));
    const auto base = static_cast<long long>(b);
    double sum = 0;
    for (long long j = std::max(0LL, base - k.width); j <= std::min(last, base + k.width); ++j)
      sum += in[static_cast<size_t>(j)] * w[static_cast<size_t>(j - base + k.width)];
    out[i] = static_cast<float>(sum);
  }
  return out;
}

}  // namespace plinkwell::reference
