// Reading recipes and writing outputs for the command-line tool.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_reader.h"
#include "engine/patch.h"
#include "engine/result.h"

namespace plinkwell::cli {

/// What an input file holds: how messages name it and how much of it is read.
struct InputKind {
  std::string_view noun;  ///< "a recipe file", "an audio file", ...
  size_t limit;           ///< bytes; one more is read, so the file's reader can refuse it by size
  bool text = true;       ///< text: a NUL byte is refused (a parser would stop reading there)
};

/// The bytes of the file `path`, or of standard input for "-": at most kind.limit + 1 of
/// them. Refused, each with the shown path: a folder, a file that cannot be opened or read,
/// text holding a NUL byte.
Result<std::string> readInput(const std::string& path, const InputKind& kind);

/// What a reader let pass without taking it as given (unknown or repeated members, clamped
/// numbers): with `strict` the first one refuses the file ("lfo: unknown member, ignored;
/// --strict refuses this"), else the file is used as the studio would use it.
Result<bool> heedWarnings(const ReadWarnings& warnings, bool strict);

/// The recipe in the file `path`, or on standard input for "-". Refuses text over 1 MiB;
/// the reader's warnings are heeded as heedWarnings says.
Result<Patch> readRecipeArg(const std::string& path, bool strict = false);
/// The same for recipe text already read from `path`.
Result<Patch> readRecipeText(std::string_view text, const std::string& path, bool strict = false);

/// Writes `bytes` to `path`, replacing it only once every byte is written: the bytes go to a
/// new file in the same folder that is renamed over `path`, so a failed write leaves no
/// partial file. Devices and pipes are written in place. The error names the path. "-" is
/// standard output.
Result<bool> writeBytes(const std::string& path, std::span<const uint8_t> bytes);
Result<bool> writeText(const std::string& path, const std::string& text);

/// Writes `text` to standard output, every byte checked (a full disk, a closed stream).
Result<bool> writeStandardOutput(std::string_view text);

/// An input path as messages show it: quoted and escaped; "-" is "standard input".
std::string displayPath(const std::string& path);

/// Creates the folder (and its parents) if needed.
Result<bool> makeFolder(const std::string& path);

}  // namespace plinkwell::cli
