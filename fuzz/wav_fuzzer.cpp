// Any samples (NaN, infinities, huge values), rates, depths, channel counts and scales
// through the resampler and the WAV writer: no crash, no undefined behaviour, and every
// file's sizes agree with what it holds.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "engine/wav/resample.h"
#include "engine/wav/wav.h"
#include "fuzz_check.h"

namespace {

// Needs at + 4 bytes within `b`. The top byte is cast before its shift because a uint8_t promotes
// to int, where 0x80 << 24 would reach the sign bit.
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plinkwell;
  // Four control bytes and eight for the scale come first; all that follows is sample data.
  if (size < 12) return 0;
  // Mostly valid settings, sometimes not: the writer must refuse those as values.
  const int rate = data[0] < 240 ? exportRates[data[0] % exportRates.size()] : 1000 * data[0];
  const int depth = data[1] < 240 ? exportDepths[data[1] % exportDepths.size()] : data[1] - 230;
  // Bytes below 250 give one or two channels; 252 gives none, and 251 and 255 give three, both of
  // which must be refused.
  const size_t count = data[2] < 250 ? 1 + data[2] % 2 : data[2] % 4;
  double scale = 1;
  if (data[3] & 1) std::memcpy(&scale, data + 4, sizeof scale);
  // Whole frames only: 17 bytes over two channels make 2 frames and the last byte is dropped. The
  // test on `count` avoids dividing by zero.
  const size_t bytes = size - 12, frames = count ? bytes / 4 / count : 0;
  std::vector<std::vector<float>> samples(count, std::vector<float>(frames));
  for (size_t c = 0; c < count; ++c)
    if (frames) std::memcpy(samples[c].data(), data + 12 + c * frames * 4, frames * 4);
  std::vector<std::span<const float>> channels(samples.begin(), samples.end());

  const bool valid = isExportRate(rate) && isExportDepth(depth) && count >= 1 && count <= 2 && std::isfinite(scale);
  const ResampledChannels resampled = resampleChannels(channels, rate);
  // The resampler is given neither depth nor scale, so a bad one must not make it fail.
  FUZZ_CHECK(resampled.ok() == (isExportRate(rate) && count >= 1 && count <= 2));
  if (resampled.ok()) {
    const size_t expected =
        rate == 48000
            ? frames
            : std::max<size_t>(1, static_cast<size_t>(std::llround(static_cast<double>(frames) * rate / 48000.0)));
    // One frame of rounding difference is allowed. The comparisons add rather than subtract, since
    // an unsigned 0 - 1 would wrap.
    FUZZ_CHECK(resampled.frames() == expected || resampled.frames() + 1 == expected ||
               resampled.frames() == expected + 1);
  }
  const WavResult wav = exportWav(channels, ExportSettings{rate, depth}, scale);
  FUZZ_CHECK(wav.ok() == valid);
  if (!wav.ok()) return 0;
  // 44 is 12 bytes of RIFF and WAVE, 24 of format chunk and 8 of data chunk header; in both
  // layouts the data size is the header's last four bytes.
  const size_t header = depth == 32 ? 58 : 44;
  FUZZ_CHECK(wav.bytes.size() >= header);
  FUZZ_CHECK(std::memcmp(wav.bytes.data(), "RIFF", 4) == 0);
  FUZZ_CHECK(le32(wav.bytes, 4) == wav.bytes.size() - 8);
  const uint32_t dataBytes = le32(wav.bytes, header - 4);
  FUZZ_CHECK(dataBytes == resampled.frames() * count * static_cast<size_t>(depth / 8));
  // RIFF chunks are padded to even length, but the size field leaves the pad out: 3 data bytes
  // after a 44-byte header make a 48-byte file.
  FUZZ_CHECK(header + dataBytes + dataBytes % 2 == wav.bytes.size());
  return 0;
}
