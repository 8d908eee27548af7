#include "engine/wav/wav.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/numbers.h"
#include "engine/wav/resample.h"

namespace plinkwell {

namespace {

constexpr size_t pcmHeaderBytes = 44;
constexpr size_t floatHeaderBytes = 58;

class ByteWriter {
 public:
  explicit ByteWriter(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  void text(const char (&four)[5]) {
    std::memcpy(bytes_.data() + at_, four, 4);
    at_ += 4;
  }
  // Little-endian by shifts, so the layout does not depend on the machine.
  void u16(uint32_t v) { le(v, 2); }
  void u24(uint32_t v) { le(v, 3); }
  void u32(uint32_t v) { le(v, 4); }
  void u8(uint32_t v) { le(v, 1); }
  void f32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    le(bits, 4);
  }

 private:
  void le(uint32_t v, int count) {
    for (int i = 0; i < count; ++i) bytes_[at_++] = static_cast<uint8_t>(v >> (8 * i));
  }
  std::vector<uint8_t>& bytes_;
  size_t at_ = 0;
};

// PCM clamps; a NaN (which clamp would send to -1, a full-scale click) is written as silence.
double pcmLevel(double x) { return std::isnan(x) ? 0.0 : clamp(x, -1, 1); }

void writeSample(ByteWriter& out, int depth, double x) {
  switch (depth) {
    case 8:
      out.u8(static_cast<uint32_t>(clamp(roundHalfUp(pcmLevel(x) * 128 + 128), 0, 255)));
      break;
    case 16:
      out.u16(static_cast<uint32_t>(static_cast<int32_t>(roundHalfUp(pcmLevel(x) * 32767))));
      break;
    case 24:
      out.u24(static_cast<uint32_t>(static_cast<int32_t>(roundHalfUp(pcmLevel(x) * 8388607))));
      break;
    default:
      out.f32(static_cast<float>(x));
      break;
  }
}

WavResult failure(std::string error) { return WavResult{{}, std::move(error)}; }

WavResult encode(std::span<const std::span<const float>> channels, int sampleRate, int depth, double scale) {
  const bool isFloat = depth == 32;
  const size_t header = isFloat ? floatHeaderBytes : pcmHeaderBytes;
  const size_t count = channels.size();
  const size_t frames = channels[0].size();
  const size_t bytesPerSample = static_cast<size_t>(depth / 8);
  const size_t frameBytes = bytesPerSample * count;
  // RIFF sizes are 32-bit; the whole file minus its first 8 bytes must fit.
  if (frames > (std::numeric_limits<uint32_t>::max() - header) / frameBytes - 1) {
    return failure("sound too long for a WAV file (" + std::to_string(frames) + " frames)");
  }
  const size_t dataBytes = frames * frameBytes;
  const size_t pad = dataBytes % 2;

  WavResult result;
  result.bytes.assign(header + dataBytes + pad, 0);
  ByteWriter out(result.bytes);
  out.text("RIFF");
  out.u32(static_cast<uint32_t>(result.bytes.size() - 8));
  out.text("WAVE");
  out.text("fmt ");
  out.u32(isFloat ? 18 : 16);
  out.u16(isFloat ? 3 : 1);
  out.u16(static_cast<uint32_t>(count));
  out.u32(static_cast<uint32_t>(sampleRate));
  out.u32(static_cast<uint32_t>(static_cast<size_t>(sampleRate) * frameBytes));
  out.u16(static_cast<uint32_t>(frameBytes));
  out.u16(static_cast<uint32_t>(depth));
  if (isFloat) {
    out.u16(0);
    out.text("fact");
    out.u32(4);
    out.u32(static_cast<uint32_t>(frames));
  }
  out.text("data");
  out.u32(static_cast<uint32_t>(dataBytes));
  for (size_t f = 0; f < frames; ++f) {
    for (size_t c = 0; c < count; ++c) writeSample(out, depth, channels[c][f] * scale);
  }
  // The pad byte, if any, is already zero.
  return result;
}

}  // namespace

WavResult wave(std::span<const float> pcm) {
  const std::span<const float> mono[] = {pcm};
  return encode(mono, rate, 16, 1);
}

WavResult exportWav(std::span<const std::span<const float>> channels, const ExportSettings& opts, double scale) {
  if (!isExportRate(opts.rate)) return failure("unsupported sample rate " + std::to_string(opts.rate) + " Hz");
  if (!isExportDepth(opts.depth)) return failure("unsupported bit depth " + std::to_string(opts.depth));
  if (!std::isfinite(scale)) return failure("the gain is not a finite number");
  ResampledChannels resampled = resampleChannels(channels, opts.rate);
  if (!resampled.ok()) return failure(resampled.error);
  return encode(resampled.channels(), opts.rate, opts.depth, scale);
}

WavResult exportWav(const Entry& entry, const ExportSettings& opts, double scale) {
  const std::span<const float> mono[] = {entry.data};
  return exportWav(mono, opts, scale);
}

}  // namespace plinkwell
