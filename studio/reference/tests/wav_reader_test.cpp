// The reference WAV reader: every encoding it takes, and the files it refuses.
#include "reference/wav_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "reference/reference_fold.h"

namespace plinkwell {
namespace {

// Appends the low `bytes` bytes of `v`, lowest first, as RIFF stores its numbers: put(b, 0x4000,
// 2) adds 0x00, 0x40. `bytes` may be at most 4, since a 32-bit value cannot be shifted further.
void put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Builds a mono or multi-channel WAV image in memory: a 44-byte head, or 68 bytes when
// `extensible`, then `data` as given. Nothing is checked, so the tests can ask for impossible
// formats. The RIFF size stays 0 because the reader's chunk walk does not look at it.
std::vector<uint8_t> wavFile(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                             std::vector<uint8_t> data, bool extensible = false) {
  std::vector<uint8_t> b;
  auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  tag("RIFF");
  put(b, 0, 4);
  tag("WAVE");
  tag("fmt ");
  // The walk steps over the format chunk by this size to find the data chunk, so it must equal the
  // bytes written below: 16, or 16 + 24 = 40.
  put(b, extensible ? 40 : 16, 4);
  put(b, extensible ? 0xFFFE : format, 2);
  put(b, channels, 2);
  put(b, rate, 4);
  put(b, rate * channels * bits / 8, 4);
  put(b, channels * bits / 8, 2);
  put(b, bits, 2);
  // The 8 bytes written first put the real format code at offset 24 of the chunk body, where
  // readWavLayout looks once it has seen 0xFFFE. The 14 zeros fill up the 16-byte sub-format.
  if (extensible) {
    put(b, 22, 2);
    put(b, bits, 2);
    put(b, 0, 4);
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
  // Copying the bits gives the stored form of the float without an aliasing cast; the shifts below
  // then lay it out lowest byte first on any host.
  uint32_t floatBits;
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
  // Each sample is half of its encoding's full scale: (192 - 128) / 128 for 8 bits, which are
  // unsigned, 16384 / 32768 for 16, 4194304 / 8388608 for 24. The last case repeats the 16-bit one
  // through the extensible header.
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
  std::vector<uint8_t> cutAtHeader = wavFile(1, 1, 48000, 16, std::vector<uint8_t>(100));
  // 144 bytes become 44, so the data chunk states 100 bytes and holds none: zero frames.
  cutAtHeader.resize(cutAtHeader.size() - 100);  // the data chunk's header and nothing of its body
  std::vector<uint8_t> halfFrame = wavFile(1, 1, 48000, 16, std::vector<uint8_t>(100));
  // 45 bytes remain, one byte of a two-byte frame, and 1 / 2 rounds down to zero frames.
  halfFrame.resize(halfFrame.size() - 99);
  std::vector<uint8_t> fmtPastEnd = wavFile(1, 1, 48000, 16, std::vector<uint8_t>(4));
  // Byte 16 is the low byte of the format chunk's size, which goes from 16 to 240 while only 28
  // bytes follow in this 48-byte file.
  fmtPastEnd[16] = 0xF0;  // the format chunk claims more than the file holds
  const std::string text = "this is not audio, just text\n";
  // Each entry breaks one rule on an otherwise readable file, apart from the first two, which have
  // no RIFF head. With the 4000000000 rate the byte-rate field wraps at 32 bits, which does not
  // matter because the reader takes only the rate itself.
  const std::vector<std::vector<uint8_t>> bad{
      {},
      std::vector<uint8_t>(text.begin(), text.end()),
      cutAtHeader,
      halfFrame,  // no whole frame
      fmtPastEnd,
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
  // One byte over the limit. The zeros are no WAV either, so this message also proves that the
  // size is tested before the content.
  std::vector<uint8_t> large(referenceFileLimit + 1, 0);
  EXPECT_EQ(readWav(large, 10).error(), "Choose a short effect of up to 25 MB. The previous reference is unchanged.");
}

// A copy or a recording that stopped early: the frames that are there are read, and the file
// says it was cut short, as the page's decoder reads such a file.
TEST(ReadWav, ADataChunkCutShortIsReadAsFarAsItGoes) {
  // Frame f holds f * 100, at most 9900, so a shifted or misaligned read shows up as a wrong value
  // and not just a wrong count.
  std::vector<uint8_t> ramp;
  for (int i = 0; i < 100; ++i) put(ramp, static_cast<uint32_t>(i * 100), 2);
  const std::vector<uint8_t> whole = wavFile(1, 1, 48000, 16, ramp);
  // 40 bytes of the ramp are 20 frames.
  std::vector<uint8_t> statedHuge = wavFile(1, 1, 48000, 16, std::vector<uint8_t>(ramp.begin(), ramp.begin() + 40));
  // Bytes 40 to 43 are the data chunk's size field, the last four before the samples.
  for (size_t i = 40; i < 44; ++i) statedHuge[i] = 0xFF;  // as a recorder that never finished leaves it
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    size_t frames;
    bool cutShort;
  };
  // The whole body is 200 bytes. Ten fewer leave 190, or 95 frames; eleven fewer leave 189, or 94
  // frames and a stray byte that is dropped.
  const std::vector<Case> cases{
      {"whole", whole, 100, false},
      {"ten bytes missing", std::vector<uint8_t>(whole.begin(), whole.end() - 10), 95, true},
      {"half a frame left over", std::vector<uint8_t>(whole.begin(), whole.end() - 11), 94, true},
      {"size 0xFFFFFFFF", statedHuge, 20, true},
  };
  for (const Case& c : cases) {
    auto wav = readWav(c.file, 1000);
    ASSERT_TRUE(wav.ok()) << c.what;
    EXPECT_EQ(wav->totalFrames, c.frames) << c.what;
    ASSERT_EQ(wav->channels[0].size(), c.frames) << c.what;
    EXPECT_EQ(wav->cutShort, c.cutShort) << c.what;
    for (size_t f = 0; f < c.frames; ++f)
      ASSERT_FLOAT_EQ(wav->channels[0][f], static_cast<float>(f * 100) / 32768.0f) << c.what;
    // The first 44 bytes and the file size must lead to the same verdict as the full read.
    EXPECT_EQ(wavDataCutShort(std::span(c.file).first(44), c.file.size()), c.cutShort) << c.what;
  }
}

TEST(WavDataCutShort, ReadsOnlyTheChunkHeaders) {
  const std::vector<uint8_t> file = wavFile(1, 1, 48000, 16, std::vector<uint8_t>(1000));
  const std::span<const uint8_t> head = std::span(file).first(44);
  EXPECT_FALSE(wavDataCutShort(head, file.size()));
  EXPECT_TRUE(wavDataCutShort(head, file.size() - 1));
  // The data chunk's header takes bytes 36 to 43, so with 40 bytes the walk stops before it and
  // nothing can be said about the data.
  EXPECT_FALSE(wavDataCutShort(head.first(40), file.size() - 1)) << "the data chunk's header is not in the head";
  EXPECT_FALSE(wavDataCutShort(std::span(reinterpret_cast<const uint8_t*>("not a wav at all"), 16), 5000));
  // This must be refused before the walk, which subtracts offsets from the file size in unsigned
  // arithmetic and would wrap.
  EXPECT_FALSE(wavDataCutShort(head, 10)) << "a head longer than its file";
}

TEST(FoldReference, OppositeChannelsUseTheLouderOneAndLongClipsAreCut) {
  std::vector<float> left(1000), right(1000);
  // The right channel is the left one inverted at 0.9, so an average would leave just 5% of the
  // signal. The fold is expected to return the left channel unchanged.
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
