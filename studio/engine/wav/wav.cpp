/*
 * Turns float channels into the bytes of a RIFF WAVE file held in memory. exportWav checks the
 * settings, resamples to the requested rate and hands the resulting views to encode, while wave
 * goes straight to encode with fixed settings. encode sizes the whole buffer first, fills in the
 * header through ByteWriter, then lets writeData pick a frame loop for the depth and channel
 * count. The gain is applied in that loop, after resampling and just before PCM clamping.
 */
#include "engine/wav/wav.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/numbers.h"
#include "engine/poly_math.h"
#include "engine/target_clones.h"
#include "engine/wav/resample.h"

namespace plinkwell {

namespace {

// 12 bytes of RIFF and WAVE, 24 of fmt (8 + 16) and 8 of data tag and size.
constexpr size_t pcmHeaderBytes = 44;
// The PCM layout plus 2 bytes of fmt extension size and a 12-byte fact chunk.
constexpr size_t floatHeaderBytes = 58;

// Writes into a vector that is already full size: nothing here grows it or checks the end. The
// position only moves forward, so the order of calls is the file layout.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  // The array type admits four characters and their terminator, so a literal tag of another length
  // does not compile.
  void text(const char (&four)[5]) {
    std::memcpy(bytes_.data() + at_, four, 4);
    at_ += 4;
  }
  // Little-endian by shifts, so the layout does not depend on the machine.
  void u16(uint32_t v) { le(v, 2); }
  void u32(uint32_t v) { le(v, 4); }

 private:
  void le(uint32_t v, int count) {
    for (int i = 0; i < count; ++i) bytes_[at_++] = static_cast<uint8_t>(v >> (8 * i));
  }
  std::vector<uint8_t>& bytes_;
  size_t at_ = 0;
};

// PCM clamps; a NaN (which clamp would send to -1, a full-scale click) is written as silence.
// Selects rather than branches, and the engine's own floor (exact at these magnitudes), so
// the frame loops below vectorise.
PLINKWELL_HOT double pcmLevel(double x) { return x != x ? 0.0 : poly::clamp(x, -1, 1); }

// Silence sits at 128: -1 gives 0, 0 gives 128, and 1 gives 256, which the outer clamp brings down
// to 255.
struct Unsigned8 {
  static constexpr int bytes = 1;
  static uint32_t code(double x) {
    return static_cast<uint32_t>(poly::clamp(poly::roundHalfUp(pcmLevel(x) * 128 + 128), 0, 255));
  }
};
// The scale is symmetric, so -1 becomes -32767 and -32768 is not produced. The step through
// int32_t matters because converting a negative double straight to an unsigned type is undefined.
struct Signed16 {
  static constexpr int bytes = 2;
  static uint32_t code(double x) {
    return static_cast<uint32_t>(static_cast<int32_t>(poly::roundHalfUp(pcmLevel(x) * 32767)));
  }
};
// A negative code is sign-extended to 32 bits; the frame loop emits the low three bytes, which are
// its 24-bit two's complement form.
struct Signed24 {
  static constexpr int bytes = 3;
  static uint32_t code(double x) {
    return static_cast<uint32_t>(static_cast<int32_t>(poly::roundHalfUp(pcmLevel(x) * 8388607)));
  }
};
// Skips pcmLevel, so values beyond -1..1 keep their size and a NaN stays a NaN.
struct Float32 {
  static constexpr int bytes = 4;
  static uint32_t code(double x) { return poly::bitCast<uint32_t>(static_cast<float>(x)); }
};

/// The data chunk's samples, interleaved, little-endian by shifts so the layout does not
/// depend on the machine: one loop per depth and channel count.
template <class Depth, size_t Channels>
PLINKWELL_CLONES void writeFrames(uint8_t* __restrict out, std::span<const std::span<const float>> channels,
                                  size_t frames, double scale) {
  const float* in[Channels];
  for (size_t c = 0; c < Channels; ++c) in[c] = channels[c].data();
  for (size_t f = 0; f < frames; ++f) {
    for (size_t c = 0; c < Channels; ++c) {
      const uint32_t v = Depth::code(in[c][f] * scale);
      for (int b = 0; b < Depth::bytes; ++b) out[b] = static_cast<uint8_t>(v >> (8 * b));
      out += Depth::bytes;
    }
  }
}

template <class Depth>
void writeData(uint8_t* out, std::span<const std::span<const float>> channels, size_t frames, double scale) {
  // Anything but one channel takes the stereo loop, which reads channels[1], so callers must pass
  // exactly one or two.
  if (channels.size() == 1)
    writeFrames<Depth, 1>(out, channels, frames, scale);
  else
    writeFrames<Depth, 2>(out, channels, frames, scale);
}

void writeData(uint8_t* out, int depth, std::span<const std::span<const float>> channels, size_t frames, double scale) {
  switch (depth) {
    case 8:
      return writeData<Unsigned8>(out, channels, frames, scale);
    case 16:
      return writeData<Signed16>(out, channels, frames, scale);
    case 24:
      return writeData<Signed24>(out, channels, frames, scale);
    // Stands for 32, the one depth for which encode writes a float header.
    default:
      return writeData<Float32>(out, channels, frames, scale);
  }
}

WavResult failure(std::string error) { return WavResult{{}, std::move(error)}; }

// Needs at least one channel, since it reads channels[0], and equal lengths, since that one size
// drives the loop for both.
WavResult encode(std::span<const std::span<const float>> channels, int sampleRate, int depth, double scale) {
  const bool isFloat = depth == 32;
  const size_t header = isFloat ? floatHeaderBytes : pcmHeaderBytes;
  const size_t count = channels.size();
  const size_t frames = channels[0].size();
  const size_t bytesPerSample = static_cast<size_t>(depth / 8);
  const size_t frameBytes = bytesPerSample * count;
  // RIFF sizes are 32-bit; the whole file minus its first 8 bytes must fit.
  if (frames > (std::numeric_limits<uint32_t>::max() - header) / frameBytes - 1) {
    // The test divides the limit instead of multiplying the frames, which could overflow a 32-bit
    // size_t. The frame it subtracts leaves room for the pad byte: 16-bit stereo stops at
    // 1073741811 frames.
    return failure("sound too long for a WAV file (" + std::to_string(frames) + " frames)");
  }
  const size_t dataBytes = frames * frameBytes;
  // RIFF chunks start at even offsets. Three 8-bit mono frames give 3 data bytes and 1 pad: the
  // data size says 3, while the RIFF size counts the pad and says 40.
  const size_t pad = dataBytes % 2;

  WavResult result;
  result.bytes.assign(header + dataBytes + pad, 0);
  ByteWriter out(result.bytes);
  out.text("RIFF");
  out.u32(static_cast<uint32_t>(result.bytes.size() - 8));
  out.text("WAVE");
  out.text("fmt ");
  out.u32(isFloat ? 18 : 16);
  // Format tag 3 is IEEE float and 1 is integer PCM.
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
  // The header constant must equal the bytes written so far, or the samples would overlap the
  // header or leave a gap.
  writeData(result.bytes.data() + header, depth, channels, frames, scale);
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
  // An infinite gain would turn zero samples into NaN.
  if (!std::isfinite(scale)) return failure("the gain is not a finite number");
  // Also rejects bad channel counts and lengths, which encode relies on. This object must live
  // until encode returns, because the views may point into its buffers.
  ResampledChannels resampled = resampleChannels(channels, opts.rate);
  if (!resampled.ok()) return failure(resampled.error);
  return encode(resampled.channels(), opts.rate, opts.depth, scale);
}

WavResult exportWav(const Entry& entry, const ExportSettings& opts, double scale) {
  const std::span<const float> mono[] = {entry.data};
  return exportWav(mono, opts, scale);
}

}  // namespace plinkwell
