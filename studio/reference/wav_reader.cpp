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
      return (p[0] - 128) / 128.0;
    case 16:
      return static_cast<int16_t>(u16(p)) / 32768.0;
    case 24: {
      int32_t v = static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
      if (v & 0x800000) v -= 0x1000000;
      return v / 8388608.0;
    }
    default:
      return static_cast<int32_t>(u32(p)) / 2147483648.0;
  }
}

}  // namespace

Result<WavLayout> readWavLayout(std::span<const uint8_t> head, size_t fileSize) {
  const auto refused = [] { return Result<WavLayout>::failure(std::string(referenceMessages.undecodable.en)); };
  if (head.size() > fileSize) return refused();
  if (head.size() < 12 || std::memcmp(head.data(), "RIFF", 4) != 0 || std::memcmp(head.data() + 8, "WAVE", 4) != 0)
    return refused();
  const uint8_t* fmt = nullptr;
  uint32_t fmtSize = 0;
  WavLayout layout;
  bool haveData = false;
  size_t at = 12;
  while (at + 8 <= head.size() && !(haveData && fmt)) {
    const uint8_t* chunk = head.data() + at;
    const size_t size = u32(chunk + 4);
    const size_t body = at + 8;
    if (std::memcmp(chunk, "data", 4) == 0) {
      if (size > fileSize - body) return refused();
      layout.dataOffset = body;
      layout.dataSize = size;
      haveData = true;
    } else {
      if (size > head.size() - body) return refused();
      if (std::memcmp(chunk, "fmt ", 4) == 0) {
        fmt = head.data() + body;
        layout.formatOffset = at;
        fmtSize = static_cast<uint32_t>(size);
      }
    }
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  if (!fmt || !haveData || fmtSize < 16) return refused();
  layout.format = u16(fmt);
  layout.channels = u16(fmt + 2);
  layout.rate = u32(fmt + 4);
  layout.blockAlign = u16(fmt + 12);
  layout.bits = u16(fmt + 14);
  if (layout.format == 0xFFFE) {
    if (fmtSize < 40) return refused();
    layout.format = u16(fmt + 24);  // the first two bytes of the sub-format GUID
  }
  const bool isFloat = layout.format == 3;
  const uint32_t bits = layout.bits;
  if (layout.format != 1 && layout.format != 3) return refused();
  if (isFloat ? (bits != 32 && bits != 64) : (bits != 8 && bits != 16 && bits != 24 && bits != 32)) return refused();
  if (layout.channels == 0 || layout.rate < wavMinRate || layout.rate > wavMaxRate ||
      layout.blockAlign != layout.channels * (bits / 8))
    return refused();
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
