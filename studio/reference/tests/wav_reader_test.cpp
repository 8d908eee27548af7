// The reference WAV reader: every encoding it takes, and the files it refuses.
#include "reference/wav_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "reference/reference_fold.h"

namespace plinkwell {
namespace {

// Appends the low bytes of v, least significant first, as WAV stores them: 0xFFFE in two bytes
// becomes FE FF. At most four bytes may be asked for, because shifting a 32-bit value by 32 is
// undefined.
void put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Builds a complete file around raw sample bytes: a 44-byte header, or 68 bytes in the extensible
// form. The fields are written as given, even when they contradict each other, which is how the
// refusal cases are made.
std::vector<uint8_t> wavFile(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                             std::vector<uint8_t> data, bool extensible = false) {
  std::vector<uint8_t> b;
  auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  tag("RIFF");
  // The RIFF size stays 0, so the files that must be accepted also require a reader that does not
  // depend on it.
  put(b, 0, 4);
  tag("WAVE");
  tag("fmt ");
  put(b, extensible ? 40 : 16, 4);
  put(b, extensible ? 0xFFFE : format, 2);
  put(b, channels, 2);
  put(b, rate, 4);
  put(b, rate * channels * bits / 8, 4);
  put(b, channels * bits / 8, 2);
  put(b, bits, 2);
  if (extensible) {
    put(b, 22, 2);
    put(b, bits, 2);
    put(b, 0, 4);
    // In the extensible form the outer code is only a marker; the real format sits in the first
    // two bytes of the sub-format identifier, whose other 14 bytes are left zero here.
    put(b, format, 2);
    for (int i = 0; i < 14; ++i) b.push_back(0);
  }
  tag("data");
  put(b, static_cast<uint32_t>(data.size()), 4);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

TEST(ReadWav, EveryEncodingReadsTheSameHalfScale) {
  const float half = 0.5f;
  uint32_t floatBits;
  // Copies the bit pattern out legally; the shifts below then emit the low byte first whatever the
  // byte order of the host.
  std::memcpy(&floatBits, &half, 4);
  const double d = 0.5;
  uint64_t doubleBits;
  std::memcpy(&doubleBits, &d, 8);
  std::vector<uint8_t> f64;
  for (int i = 0; i < 8; ++i) f64.push_back(static_cast<uint8_t>(doubleBits >> (8 * i)));
  struct Case {
    uint16_t format, bits;
    std::vector<uint8_t> sample;
    bool extensible;
  };
  // Each sample is half of full scale. Eight-bit WAV is unsigned around 128, so 192 gives (192 -
  // 128) / 128 = 0.5; the wider integers are signed, so 0x4000 / 0x8000 = 0.5.
  const std::vector<Case> cases{
      {1, 8, {192}, false},
      {1, 16, {0x00, 0x40}, false},
      {1, 24, {0x00, 0x00, 0x40}, false},
      {1, 32, {0x00, 0x00, 0x00, 0x40}, false},
      {3,
       32,
       {static_cast<uint8_t>(floatBits), static_cast<uint8_t>(floatBits >> 8), static_cast<uint8_t>(floatBits >> 16),
        static_cast<uint8_t>(floatBits >> 24)},
       false},
      {3, 64, f64, false},
      {1, 16, {0x00, 0x40}, true},
  };
  for (const Case& c : cases) {
    auto wav = readWav(wavFile(c.format, 1, 44100, c.bits, c.sample, c.extensible), 100);
    ASSERT_TRUE(wav.ok()) << c.bits;
    EXPECT_EQ(wav->rate, 44100u);
    ASSERT_EQ(wav->channels.size(), 1u);
    EXPECT_FLOAT_EQ(wav->channels[0][0], 0.5f) << c.bits;
  }
}

TEST(ReadWav, RefusesWhatItCannotRead) {
  const std::string undecodable = "This audio format could not be opened. Try a PCM WAV.";
  std::vector<uint8_t> truncated = wavFile(1, 1, 48000, 16, std::vector<uint8_t>(100));
  // The data chunk still declares 100 bytes, but only 90 remain.
  truncated.resize(truncated.size() - 10);
  std::vector<uint8_t> hugeSize = wavFile(1, 1, 48000, 16, std::vector<uint8_t>(4));
  // With four data bytes at the end, the chunk's size field starts eight bytes from the end.
  // Setting its three low bytes declares 16,777,215 bytes where four exist.
  hugeSize[hugeSize.size() - 8] = 0xFF, hugeSize[hugeSize.size() - 7] = 0xFF, hugeSize[hugeSize.size() - 6] = 0xFF;
  const std::string text = "this is not audio, just text\n";
  const std::vector<std::vector<uint8_t>> bad{
      {},
      std::vector<uint8_t>(text.begin(), text.end()),
      truncated,
      hugeSize,
      wavFile(1, 1, 4000000000u, 16, std::vector<uint8_t>(4)),  // absurd rate
      wavFile(1, 1, 10, 16, std::vector<uint8_t>(4)),
      wavFile(1, 0, 48000, 16, std::vector<uint8_t>(4)),  // no channels
      wavFile(2, 1, 48000, 16, std::vector<uint8_t>(4)),  // ADPCM
      wavFile(1, 1, 48000, 12, std::vector<uint8_t>(4)),
      wavFile(3, 1, 48000, 16, std::vector<uint8_t>(4)),
      wavFile(1, 1, 48000, 16, {}),  // no frames
  };
  for (size_t i = 0; i < bad.size(); ++i) {
    auto wav = readWav(bad[i], 1000);
    ASSERT_FALSE(wav.ok()) << i;
    EXPECT_EQ(wav.error(), undecodable) << i;
  }
  // One byte over the limit. Zeros are no WAV either, so getting the size message shows that the
  // length is checked before the content is parsed.
  std::vector<uint8_t> large(referenceFileLimit + 1, 0);
  EXPECT_EQ(readWav(large, 10).error(), "Choose a short effect of up to 25 MB. The previous reference is unchanged.");
}

TEST(FoldReference, OppositeChannelsUseTheLouderOneAndLongClipsAreCut) {
  std::vector<float> left(1000), right(1000);
  // The right channel is the left inverted at 90%, so averaging the two would leave only 5% of the
  // signal. The result must be the left channel, sample for sample.
  for (size_t i = 0; i < left.size(); ++i) left[i] = (i % 7) * 0.1f, right[i] = -left[i] * 0.9f;
  const std::vector<std::vector<float>> stereo{left, right};
  const ReferenceClip clip = foldReference(stereo, 1000);
  EXPECT_EQ(clip.data, left);
  EXPECT_FALSE(clip.truncated);
  const std::vector<std::vector<float>> longOne{std::vector<float>(referenceMaxSamples + 500, 0.25f)};
  const ReferenceClip cut = foldReference(longOne, referenceMaxSamples + 500);
  EXPECT_EQ(cut.data.size(), referenceMaxSamples);
  EXPECT_TRUE(cut.truncated);
}

}  // namespace
}  // namespace plinkwell
