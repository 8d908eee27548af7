// Reading recipes and writing outputs for the command-line tool.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/patch.h"
#include "engine/result.h"

namespace plinkwell::cli {

/// The recipe in the file `path`, or on standard input for "-". Refuses text over 1 MiB.
Result<Patch> readRecipeArg(const std::string& path);

/// Writes `bytes` to `path`, replacing it only once every byte is written: the bytes go to a
/// new file in the same folder that is renamed over `path`, so a failed write leaves no
/// partial file. Devices and pipes are written in place. The error names the path.
Result<bool> writeBytes(const std::string& path, std::span<const uint8_t> bytes);
Result<bool> writeText(const std::string& path, const std::string& text);

/// Writes `text` to standard output, every byte checked (a full disk, a closed stream).
Result<bool> writeStandardOutput(std::string_view text);

/// A path as messages show it: quoted and escaped; "-" is "standard input".
std::string displayPath(const std::string& path);

/// Creates the folder (and its parents) if needed.
Result<bool> makeFolder(const std::string& path);

}  // namespace plinkwell::cli
