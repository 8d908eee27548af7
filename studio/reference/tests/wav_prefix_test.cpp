// The start of a long WAV file as a short one: what the decoder is handed in place of the file.
#include "reference/wav_prefix.h"

#include <gtest/gtest.h>

#include <string>

#include "reference/wav_reader.h"

namespace plinkwell {
namespace {

void put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
uint32_t u32At(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

struct Chunk {
  std::string tag;
  std::vector<uint8_t> body;
};

Chunk format(uint16_t channels, uint32_t rate, uint16_t bits) {
  std::vector<uint8_t> f;
  put(f, 1, 2);
  put(f, channels, 2);
  put(f, rate, 4);
  put(f, rate * channels * bits / 8, 4);
  put(f, channels * bits / 8, 2);
  put(f, bits, 2);
  return {"fmt ", f};
}

/// A RIFF file of `chunks` in order; each sample byte counts up so that any shift shows.
std::vector<uint8_t> riff(const std::vector<Chunk>& chunks) {
  std::vector<uint8_t> b{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  for (const Chunk& c : chunks) {
    b.insert(b.end(), c.tag.begin(), c.tag.end());
    put(b, static_cast<uint32_t>(c.body.size()), 4);
    b.insert(b.end(), c.body.begin(), c.body.end());
    if (c.body.size() & 1) b.push_back(0);
  }
  const uint32_t size = static_cast<uint32_t>(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(size >> (8 * i));
  return b;
}

Chunk samples(size_t bytes) {
  std::vector<uint8_t> d(bytes);
  for (size_t i = 0; i < bytes; ++i) d[i] = static_cast<uint8_t>(i * 7 + 3);
  return {"data", d};
}

/// The short file for `file`, made as the page makes it: the plan from the head, then the
/// planned bytes.
Result<std::vector<uint8_t>> shorten(const std::vector<uint8_t>& file) {
  const std::span<const uint8_t> head(file.data(), std::min(file.size(), wavPrefixHeadBytes));
  const auto plan = planWavPrefix(head, file.size());
  if (!plan) return Result<std::vector<uint8_t>>::failure(plan.error());
  return wavPrefixFile(head, file.size(),
                       std::span<const uint8_t>(file).subspan(plan.value().dataOffset, plan.value().keepBytes));
}

TEST(WavPrefix, LongFileKeepsEightSecondsAndAQuarterWithTheSameSamples) {
  const struct {
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
    double seconds;
    size_t keptFrames;
    size_t wholeLength;
  } rows[] = {
      {1, 8000, 8, 20, 66000, 960000},      // the long, low-rate clip that filled the memory
      {2, 44100, 16, 9, 363825, 432000},    // 8.25 s at 44.1 kHz
      {1, 11025, 8, 8.0, 88200, 384000},    // exactly 8 s: nothing beyond, not truncated
      {1, 48000, 16, 0.5, 24000, 24000},    // short: all of it
      {3, 22050, 24, 30, 181912, 1440000},  // 22050 × 8.25 rounded down
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.rate) + " Hz, " + std::to_string(row.seconds) + " s");
    const size_t block = row.channels * row.bits / 8u;
    const size_t frames = static_cast<size_t>(row.seconds * row.rate);
    const std::vector<uint8_t> file =
        riff({format(row.channels, row.rate, row.bits), {"LIST", {'I', 'N', 'F', 'O', 1}}, samples(frames * block)});
    const auto plan = planWavPrefix(file, file.size());
    ASSERT_TRUE(plan) << plan.error();
    EXPECT_EQ(plan.value().keepBytes, row.keptFrames * block);
    EXPECT_EQ(plan.value().wholeLength, row.wholeLength);
    const auto shortFile = shorten(file);
    ASSERT_TRUE(shortFile) << shortFile.error();
    EXPECT_EQ(u32At(shortFile.value(), 4), shortFile.value().size() - 8);
    EXPECT_EQ(shortFile.value().size() % 2, 0u);
    const auto whole = readWav(file, row.keptFrames);
    const auto start = readWav(shortFile.value(), row.keptFrames + 1);
    ASSERT_TRUE(whole && start);
    EXPECT_EQ(start.value().totalFrames, row.keptFrames);
    EXPECT_EQ(start.value().rate, row.rate);
    EXPECT_EQ(start.value().channels, whole.value().channels);
  }
}

TEST(WavPrefix, FilesItCannotShortenAreLeftToTheWholeDecode) {
  const std::vector<uint8_t> good = riff({format(1, 8000, 8), samples(200000)});
  std::vector<uint8_t> farData = riff({format(1, 8000, 8), {"JUNK", std::vector<uint8_t>(70000)}, samples(100)});
  const struct {
    const char* what;
    std::vector<uint8_t> file;
    size_t fileSize;
  } rows[] = {
      {"not a WAV", std::vector<uint8_t>(good.begin() + 4, good.end()), good.size() - 4},
      {"the samples start beyond the head", farData, farData.size()},
      {"the format after the samples", riff({samples(100), format(1, 8000, 8)}), 0},
      {"a file over the reference limit", good, 25u * 1024u * 1024u + 1},
      {"an unsupported encoding", riff({{"fmt ", std::vector<uint8_t>(16, 0)}, samples(100)}), 0},
  };
  for (const auto& row : rows) {
    const size_t size = row.fileSize ? row.fileSize : row.file.size();
    EXPECT_FALSE(planWavPrefix(row.file, size)) << row.what;
  }
  // A file cut off inside its samples is shortened as far as it goes, as the decoder reads it.
  const std::vector<uint8_t> whole = riff({format(1, 8000, 8), samples(50000)});
  const std::vector<uint8_t> cut(whole.begin(), whole.end() - 1001);
  const auto cutPlan = planWavPrefix(cut, cut.size());
  ASSERT_TRUE(cutPlan) << cutPlan.error();
  EXPECT_EQ(cutPlan.value().keepBytes, 50000u - 1001u);
  EXPECT_TRUE(shorten(cut));

  const auto plan = planWavPrefix(good, good.size());
  ASSERT_TRUE(plan);
  const std::vector<uint8_t> fewer(plan.value().keepBytes - 1);
  EXPECT_FALSE(wavPrefixFile(good, good.size(), fewer)) << "samples other than the planned ones";
}

}  // namespace
}  // namespace plinkwell
