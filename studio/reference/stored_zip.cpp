/*
 * Builds an uncompressed ZIP archive in memory. storedZip first sums the sizes and checks the
 * limits, then allocates once and fills the local and central regions side by side through two
 * offsets. Fields it does not write stay 0, which includes the compression method (stored) and the
 * time.
 */
#include "reference/stored_zip.h"

#include <array>
#include <cstring>

namespace plinkwell {
namespace {

constexpr uint16_t version = 20;
// Year 0 from 1980, month 1 and day 1 pack to 1 * 32 + 1 = 33.
constexpr uint16_t dosDate1980 = 33;  // 1980-01-01; the time field stays 0 (00:00:00)

// Writes the low byte first, as ZIP requires, whatever the host's byte order.
void put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  put16(out, at, v & 0xFFFF);
  put16(out, at + 2, v >> 16);
}

}  // namespace

uint32_t crc32(std::span<const uint8_t> data) {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  // The start value and final inversion cancel for empty data, giving 0.
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t b : data) crc = table[(crc ^ b) & 255] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::vector<uint8_t> storedZip(std::span<const ZipEntry> entries) {
  if (entries.size() >= 0xFFFF) return {};
  uint64_t local = 0, central = 0;
  for (const ZipEntry& e : entries) {
    if (e.path.size() > 0xFFFF) return {};
    local += 30 + e.path.size() + e.data.size();
    central += 46 + e.path.size();
  }
  // Once the whole archive fits in 32 bits, so does each size and offset cast below. One 100-byte
  // entry with a 5-byte name takes 135 + 51 + 22 = 208 bytes.
  if (local + central + 22 > 0xFFFFFFFFu) return {};
  std::vector<uint8_t> out(static_cast<size_t>(local + central + 22), 0);
  size_t o = 0, c = static_cast<size_t>(local);
  for (const ZipEntry& e : entries) {
    const uint32_t crc = crc32(e.data);
    const auto size = static_cast<uint32_t>(e.data.size());
    const auto nameLength = static_cast<uint32_t>(e.path.size());
    put32(out, o, 0x04034b50);
    put16(out, o + 4, version);
    put16(out, o + 12, dosDate1980);
    put32(out, o + 14, crc);
    put32(out, o + 18, size);
    put32(out, o + 22, size);
    put16(out, o + 26, nameLength);
    std::memcpy(out.data() + o + 30, e.path.data(), e.path.size());
    if (size) std::memcpy(out.data() + o + 30 + nameLength, e.data.data(), size);

    put32(out, c, 0x02014b50);
    put16(out, c + 4, version);
    put16(out, c + 6, version);
    put16(out, c + 14, dosDate1980);
    put32(out, c + 16, crc);
    put32(out, c + 20, size);
    put32(out, c + 24, size);
    put16(out, c + 28, nameLength);
    // Records where this entry's local header begins, so it must come before o advances.
    put32(out, c + 42, static_cast<uint32_t>(o));
    std::memcpy(out.data() + c + 46, e.path.data(), e.path.size());
    o += 30 + nameLength + size;
    c += 46 + nameLength;
  }
  // c now stands just past the central directory, where the 22-byte end record goes.
  put32(out, c, 0x06054b50);
  put16(out, c + 8, static_cast<uint32_t>(entries.size()));
  put16(out, c + 10, static_cast<uint32_t>(entries.size()));
  put32(out, c + 12, static_cast<uint32_t>(central));
  put32(out, c + 16, static_cast<uint32_t>(local));
  return out;
}

}  // namespace plinkwell
