// Reading recipes and writing outputs for the command-line tool.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/patch.h"
#include "engine/result.h"

namespace plinkwell::cli {

/// The recipe in the file `path`, or on standard input for "-". Refuses text over 1 MiB.
Result<Patch> readRecipeArg(const std::string& path);

/// Writes `bytes` to `path` (replacing it); the error names the path.
Result<bool> writeBytes(const std::string& path, std::span<const uint8_t> bytes);
Result<bool> writeText(const std::string& path, const std::string& text);

/// Creates the folder (and its parents) if needed.
Result<bool> makeFolder(const std::string& path);

}  // namespace plinkwell::cli
