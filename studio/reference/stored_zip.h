// An uncompressed ZIP archive held in memory: local headers with their data, the central
// directory and the end record, every entry dated 1980-01-01 00:00.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace plinkwell {

struct ZipEntry {
  std::string path;  ///< UTF-8
  std::vector<uint8_t> data;
};

/// The standard ZIP checksum (reflected polynomial 0xEDB88320).
uint32_t crc32(std::span<const uint8_t> data);

/// The archive, or empty when it would need ZIP64 (65,535 entries or more, a name over
/// 65,535 bytes, a size or offset at 4 GiB or more).
std::vector<uint8_t> storedZip(std::span<const ZipEntry> entries);

}  // namespace plinkwell
