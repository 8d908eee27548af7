#include "reference/wav_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "reference/reference_messages.h"

namespace plinkwell {
namespace {

uint32_t u16(const uint8_t* p) { return static_cast<uint32_t>(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) { return u16(p) | (u16(p + 2) << 16); }

Result<WavAudio> undecodable() { return Result<WavAudio>::failure(std::string(referenceMessages.undecodable.en)); }

double sampleAt(const uint8_t* p, uint32_t bits, bool isFloat) {
  if (isFloat) {
    if (bits == 32) {
      float f;
      uint32_t v = u32(p);
      std::memcpy(&f, &v, 4);
      return f;
    }
    uint64_t v = static_cast<uint64_t>(u32(p)) | (static_cast<uint64_t>(u32(p + 4)) << 32);
    double d;
    std::memcpy(&d, &v, 8);
    return d;
  }
  switch (bits) {
    case 8:
      // Eight-bit WAV samples are unsigned with silence at 128, so 0 becomes -1 and 255 becomes
      // 0.9921875.
      return (p[0] - 128) / 128.0;
    case 16:
      return static_cast<int16_t>(u16(p)) / 32768.0;
    case 24: {
      int32_t v = static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
      // Extends the sign of a 24-bit value: 0xFFFFFF is 16777215, and less 16777216 that gives -1.
      if (v & 0x800000) v -= 0x1000000;
      return v / 8388608.0;
    }
    default:
      return static_cast<int32_t>(u32(p)) / 2147483648.0;
  }
}

/// Where the format and data chunks of a WAV file lie. `bytes` may be only the file's start;
/// `fileSize` bounds every chunk.
struct Chunks {
  const uint8_t* fmt = nullptr;
  uint32_t fmtSize = 0;
  size_t dataAt = 0;     ///< offset of the data chunk's body
  size_t dataBytes = 0;  ///< of its body, the bytes the file holds
  bool hasData = false;
  bool cutShort = false;  ///< the file ends before the body's stated size
};

/// False for no RIFF WAVE or a chunk ahead of the data that runs past the end of the file. A
/// cut-short data chunk is the last thing the file holds, so the walk ends there.
bool findChunks(std::span<const uint8_t> bytes, size_t fileSize, Chunks& out) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return false;
  size_t at = 12;
  while (at + 8 <= bytes.size() && !(out.hasData && out.fmt)) {
    const uint8_t* head = bytes.data() + at;
    const size_t size = u32(head + 4);
    const size_t body = at + 8;
    const size_t there = fileSize - body;
    if (std::memcmp(head, "data", 4) == 0) {
      out.hasData = true;
      out.dataAt = body;
      out.dataBytes = std::min(size, there);
      out.cutShort = size > there;
      if (out.cutShort) break;
    } else {
      if (size > there) return false;
      if (std::memcmp(head, "fmt ", 4) == 0 && size <= bytes.size() - body) {
        out.fmt = bytes.data() + body;
        out.fmtSize = static_cast<uint32_t>(size);
      }
    }
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  return true;
}

}  // namespace

bool wavDataCutShort(std::span<const uint8_t> head, size_t fileSize) {
  Chunks chunks;
  return head.size() <= fileSize && findChunks(head, fileSize, chunks) && chunks.hasData && chunks.cutShort;
}

Result<WavLayout> readWavLayout(std::span<const uint8_t> head, size_t fileSize) {
  const auto refused = [] { return Result<WavLayout>::failure(std::string(referenceMessages.undecodable.en)); };
  Chunks chunks;
  if (head.size() > fileSize || !findChunks(head, fileSize, chunks)) return refused();
  const uint8_t* fmt = chunks.fmt;
  if (!fmt || !chunks.hasData || chunks.fmtSize < 16) return refused();
  WavLayout layout;
  layout.format = u16(fmt);
  layout.channels = u16(fmt + 2);
  layout.rate = u32(fmt + 4);
  layout.blockAlign = u16(fmt + 12);
  layout.bits = u16(fmt + 14);
  if (layout.format == 0xFFFE) {
    if (chunks.fmtSize < 40) return refused();
    layout.format = u16(fmt + 24);  // the first two bytes of the sub-format GUID
  }
  const uint32_t bits = layout.bits;
  const bool isFloat = layout.format == 3;
  if (layout.format != 1 && layout.format != 3) return refused();
  if (isFloat ? (bits != 32 && bits != 64) : (bits != 8 && bits != 16 && bits != 24 && bits != 32)) return refused();
  if (layout.channels == 0 || layout.rate < wavMinRate || layout.rate > wavMaxRate ||
      layout.blockAlign != layout.channels * (bits / 8))
    return refused();
  layout.formatOffset = static_cast<size_t>(fmt - head.data()) - 8;
  layout.dataOffset = chunks.dataAt;
  layout.dataSize = chunks.dataBytes;
  layout.cutShort = chunks.cutShort;
  if (layout.dataSize / layout.blockAlign == 0) return refused();
  return layout;
}

Result<WavAudio> readWav(std::span<const uint8_t> bytes, size_t maxFrames) {
  if (bytes.size() > referenceFileLimit) return Result<WavAudio>::failure(std::string(referenceMessages.tooLarge.en));
  const Result<WavLayout> found = readWavLayout(bytes, bytes.size());
  if (!found) return undecodable();
  const WavLayout& layout = found.value();
  WavAudio audio;
  audio.rate = layout.rate;
  audio.totalFrames = layout.dataSize / layout.blockAlign;
  audio.cutShort = layout.cutShort;
  const size_t frames = std::min(audio.totalFrames, maxFrames);
  audio.channels.assign(layout.channels, std::vector<float>(frames));
  const uint32_t width = layout.bits / 8;
  const bool isFloat = layout.format == 3;
  const uint8_t* data = bytes.data() + layout.dataOffset;
  for (size_t f = 0; f < frames; ++f)
    for (uint32_t c = 0; c < layout.channels; ++c) {
      const double v = sampleAt(data + f * layout.blockAlign + c * width, layout.bits, isFloat);
      // Non-finite floats carry no sound; keep them out of every later sum.
      audio.channels[c][f] = std::isfinite(v) ? static_cast<float>(v) : 0.0f;
    }
  return audio;
}

}  // namespace plinkwell
