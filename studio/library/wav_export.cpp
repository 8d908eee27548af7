// WAV bytes through the public interface.
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>

#include "engine/wav/export_settings.h"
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

}  // namespace

std::optional<std::string> wavSizeRefusal(size_t frames, int channels, WavSettings settings) {
  if (!isExportRate(settings.rate) || !isExportDepth(settings.depth)) return std::nullopt;  // said by the encoder
  // The resampler's count, max(1, round(frames * rate / 48000)), in doubles: exact up to the
  // RIFF limit, and no overflow for any size_t.
  const double resampled =
      settings.rate == sampleRate
          ? static_cast<double>(frames)
          : std::max(1.0, std::floor(static_cast<double>(frames) * settings.rate / sampleRate + 0.5));
  const double header = settings.depth == 32 ? 58 : 44;
  const double frameBytes = settings.depth / 8 * channels;
  if (resampled <= (std::numeric_limits<uint32_t>::max() - header) / frameBytes - 1) return std::nullopt;
  // The count can pass what an integer holds (a size_t of frames at 96000 Hz), so it is
  // written from the double.
  char count[32];
  std::snprintf(count, sizeof count, "%.0f", resampled);
  return "sound too long for a WAV file (" + std::string(count) + " frames)";
}

namespace {

Expected<std::vector<uint8_t>> encode(std::span<const std::span<const float>> channels, WavSettings settings,
                                      double scale) {
  // Refused before the resampler allocates a buffer the size of the file.
  if (auto refusal =
          wavSizeRefusal(channels.empty() ? 0 : channels[0].size(), static_cast<int>(channels.size()), settings))
    return Expected<std::vector<uint8_t>>::failure(*refusal);
  buildEveryKernelOnce();
  WavResult wav = exportWav(channels, ExportSettings{settings.rate, settings.depth}, scale);
  if (!wav.ok()) return Expected<std::vector<uint8_t>>::failure(wav.error);
  return std::move(wav.bytes);
}

}  // namespace

Expected<std::vector<uint8_t>> encodeWavChannels(std::span<const std::span<const float>> channels, WavSettings settings,
                                                 double scale) {
  return encode(channels, settings, scale);
}

Expected<std::vector<uint8_t>> encodeWav(std::span<const float> mono, WavSettings settings, double scale) {
  return encode(std::span<const std::span<const float>>(&mono, 1), settings, scale);
}

Expected<std::vector<uint8_t>> encodeWav(const Audio& audio, WavSettings settings, double scale) {
  const std::span<const float> channels[2] = {audio.left, audio.right};
  return encode(std::span<const std::span<const float>>(channels, audio.stereo ? 2 : 1), settings, scale);
}

}  // namespace plinkwell
