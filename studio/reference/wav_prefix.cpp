/*
 * Cuts a long WAV file down to a playable start in two steps. planWavPrefix reads the layout from
 * the head and says which sample bytes to fetch; wavPrefixFile works out the same plan again and
 * joins head and samples. Both calls therefore need the same head and file size.
 */
#include "reference/wav_prefix.h"

#include <algorithm>
#include <string>

#include "reference/reference_fold.h"
#include "reference/wav_reader.h"

namespace plinkwell {
namespace {

constexpr uint64_t studioRate = 48000;

void putU32(std::vector<uint8_t>& bytes, size_t at, uint64_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

Result<WavPrefixPlan> planWavPrefix(std::span<const uint8_t> head, size_t fileSize) {
  if (fileSize > referenceFileLimit) return Result<WavPrefixPlan>::failure("larger than a reference may be");
  const Result<WavLayout> found = readWavLayout(head.first(std::min(head.size(), wavPrefixHeadBytes)), fileSize);
  if (!found) return Result<WavPrefixPlan>::failure(found.error());
  const WavLayout& layout = found.value();
  // The short file is the head up to the samples, so the format must come before them.
  if (layout.formatOffset > layout.dataOffset) return Result<WavPrefixPlan>::failure("format after the samples");
  const uint64_t frames = layout.dataSize / layout.blockAlign;
  const uint64_t seconds = referenceMaxSamples / studioRate;
  // At 44100 Hz this is 8 * 44100 + 11025 = 363825 frames; a shorter file keeps all its whole
  // frames.
  const uint64_t wanted = seconds * layout.rate + layout.rate / 4;
  WavPrefixPlan plan;
  plan.dataOffset = layout.dataOffset;
  plan.keepBytes = static_cast<size_t>(std::min(frames, wanted) * layout.blockAlign);
  // Adding rate - 1 rounds up: 44101 frames at 44100 Hz become 48002.
  plan.wholeLength = static_cast<size_t>((frames * studioRate + layout.rate - 1) / layout.rate);
  return plan;
}

Result<std::vector<uint8_t>> wavPrefixFile(std::span<const uint8_t> head, size_t fileSize,
                                           std::span<const uint8_t> samples) {
  const Result<WavPrefixPlan> plan = planWavPrefix(head, fileSize);
  if (!plan) return Result<std::vector<uint8_t>>::failure(plan.error());
  const size_t offset = plan.value().dataOffset;
  if (samples.size() != plan.value().keepBytes) {
    return Result<std::vector<uint8_t>>::failure("the samples are not the planned part of the file");
  }
  std::vector<uint8_t> out(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(offset));
  out.insert(out.end(), samples.begin(), samples.end());
  if (samples.size() & 1) out.push_back(0);  // chunks are padded to an even length
  // The RIFF size leaves out its own 8-byte header but counts the padding byte, which the data
  // size below must not.
  putU32(out, 4, out.size() - 8);
  // The data chunk's size field is the four bytes just before its samples.
  putU32(out, offset - 4, samples.size());
  return out;
}

}  // namespace plinkwell
