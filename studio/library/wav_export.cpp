// WAV bytes through the public interface.
#include <mutex>

#include "engine/wav/resample.h"
#include "engine/wav/wav.h"
#include "library/impl.h"

namespace plinkwell {
namespace {

// The engine fills its resampling-filter cache on first use without a lock. Filling every
// slot once, before the first encode, leaves later calls on any thread only reading it.
void buildEveryKernelOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int rate : exportRates) resampleKernel(rate);
  });
}

Expected<std::vector<uint8_t>> encode(std::span<const std::span<const float>> channels, WavSettings settings,
                                      double scale) {
  buildEveryKernelOnce();
  WavResult wav = exportWav(channels, ExportSettings{settings.rate, settings.depth}, scale);
  if (!wav.ok()) return Expected<std::vector<uint8_t>>::failure(wav.error);
  return std::move(wav.bytes);
}

}  // namespace

Expected<std::vector<uint8_t>> encodeWav(std::span<const float> mono, WavSettings settings, double scale) {
  return encode(std::span<const std::span<const float>>(&mono, 1), settings, scale);
}

Expected<std::vector<uint8_t>> encodeWav(const Audio& audio, WavSettings settings, double scale) {
  const std::span<const float> channels[2] = {audio.left, audio.right};
  return encode(std::span<const std::span<const float>>(channels, audio.stereo ? 2 : 1), settings, scale);
}

}  // namespace plinkwell
