// The stored ZIP writer, field by field; real unzip tools read it in reference_cli_test.py.
#include "reference/stored_zip.h"

#include <gtest/gtest.h>

#include <cstring>

namespace plinkwell {
namespace {

// Reads a little-endian value; the caller must make sure that four bytes exist at o. The top byte
// is cast before its shift because a byte promotes to int, where 0x80 << 24 does not fit.
uint32_t at32(const std::vector<uint8_t>& b, size_t o) {
  return b[o] | b[o + 1] << 8 | b[o + 2] << 16 | static_cast<uint32_t>(b[o + 3]) << 24;
}
uint32_t at16(const std::vector<uint8_t>& b, size_t o) { return b[o] | b[o + 1] << 8; }

TEST(StoredZip, KnownChecksums) {
  const char* text = "123456789";
  // This is the published check value of CRC-32 for these nine digits; the length 9 leaves out the
  // terminating zero.
  EXPECT_EQ(crc32(std::span(reinterpret_cast<const uint8_t*>(text), 9)), 0xCBF43926u);
  EXPECT_EQ(crc32({}), 0u);
}

TEST(StoredZip, EmptyListIsTheEndRecordAlone) {
  const std::vector<uint8_t> z = storedZip({});
  ASSERT_EQ(z.size(), 22u);
  EXPECT_EQ(at32(z, 0), 0x06054b50u);
  for (size_t i = 4; i < 22; ++i) EXPECT_EQ(z[i], 0);
}

TEST(StoredZip, LayoutOfTwoEntries) {
  const std::vector<ZipEntry> entries{{"a.wav", {1, 2, 3}}, {"empty", {}}};
  const std::vector<uint8_t> z = storedZip(entries);
  // Names appear in both places but data only in the local part: 38 + 35 = 73 bytes, then 51 + 51
  // = 102, then the 22-byte end record, 197 in all.
  const size_t local = (30 + 5 + 3) + (30 + 5), central = (46 + 5) + (46 + 5);
  ASSERT_EQ(z.size(), local + central + 22);
  EXPECT_EQ(at32(z, 0), 0x04034b50u);
  EXPECT_EQ(at16(z, 4), 20u);
  EXPECT_EQ(at16(z, 10), 0u);
  // The DOS date keeps the day in the low five bits and the month above them, so 33 is month 1,
  // day 1.
  EXPECT_EQ(at16(z, 12), 33u);
  EXPECT_EQ(at32(z, 18), 3u);
  EXPECT_EQ(std::memcmp(z.data() + 30, "a.wav", 5), 0);
  EXPECT_EQ(z[35], 1);
  EXPECT_EQ(at32(z, 38 + 14), 0u);  // the empty entry's CRC
  EXPECT_EQ(at32(z, local), 0x02014b50u);
  EXPECT_EQ(at16(z, local + 4), 20u);
  EXPECT_EQ(at32(z, local + 51 + 42), 38u);  // second entry's local header offset
  const size_t end = local + central;
  EXPECT_EQ(at16(z, end + 8), 2u);
  EXPECT_EQ(at32(z, end + 12), central);
  EXPECT_EQ(at32(z, end + 16), local);
}

}  // namespace
}  // namespace plinkwell
