/*
 * Moves whole inputs and outputs between the commands and the disk or the standard streams, with
 * "-" meaning standard input when reading and standard output when writing. A recipe goes from
 * readInput through the parser to heedWarnings, and a failure at any of these steps carries the
 * path. File output funnels into writeBytes, which picks one of three routes: standard output, a
 * write in place for devices and pipes, or a temporary file renamed over the target.
 */
#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include "engine/json/json_reader.h"
#include "engine/recipes/recipe_json.h"

namespace plinkwell::cli {
namespace {

std::string reason(int error) { return std::strerror(error); }

/// Writes every byte to `fd`, resuming after short writes and interruptions.
bool writeAll(int fd, const uint8_t* data, size_t size, int& error) {
  // A write may take only part of the bytes: if 60 of 100 are taken, the next round starts at byte
  // 60 with 40 left. A zero return sets no errno, so it is reported as EIO instead of being tried
  // for ever.
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

/// The permissions a new file gets from open(2): 0666 less the process's umask.
mode_t newFileMode() {
  // umask(2) tells the old mask only while setting a new one, so it is cleared and put straight
  // back. A mask of 022 gives 0666 & ~022 = 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

/// Writes straight into something that is not a regular file (a device such as /dev/null,
/// a named pipe), which cannot be replaced by renaming.
Result<bool> writeInPlace(const std::string& path, std::span<const uint8_t> bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return Result<bool>::failure(quotedText(path, 200) + ": cannot write (" + reason(errno) + ")");
  int error = 0;
  const bool ok = writeAll(fd, bytes.data(), bytes.size(), error);
  if (::close(fd) != 0 && ok) error = errno;
  if (!ok || error) return Result<bool>::failure(quotedText(path, 200) + ": write failed (" + reason(error) + ")");
  return true;
}

}  // namespace

std::string displayPath(const std::string& path) { return path == "-" ? "standard input" : quotedText(path, 200); }

Result<std::string> readInput(const std::string& path, const InputKind& kind) {
  using R = Result<std::string>;
  const bool standardInput = path == "-";
  std::error_code ec;
  // A folder can be opened for reading and fails only at the first read, so it is caught here for
  // a clearer message. A path that does not exist passes this test and fails at open.
  if (!standardInput && std::filesystem::is_directory(path, ec))
    return R::failure(displayPath(path) + ": is a folder, not " + std::string(kind.noun));
  const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return R::failure(displayPath(path) + ": cannot open (" + reason(errno) + ")");
  // One byte past the limit is enough to tell an oversized file without reading it all.
  const size_t cap = kind.limit + 1;
  std::string text;
  int error = 0;
  // Text one byte over the limit is returned without an error, so the caller must judge the size.
  // With a limit of 100000 the first read asks for 65536 bytes and, if that is filled, the next
  // for 34465.
  for (char chunk[65536]; text.size() < cap;) {
    const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, cap - text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    text.append(chunk, static_cast<size_t>(n));
  }
  if (!standardInput) ::close(fd);
  if (error) return R::failure(displayPath(path) + ": read failed (" + reason(error) + ")");
  if (kind.text && text.find('\0') != std::string::npos) return R::failure(displayPath(path) + ": holds a NUL byte");
  return text;
}

Result<bool> heedWarnings(const ReadWarnings& warnings, bool strict) {
  if (!strict || warnings.empty()) return true;
  // Only the first warning is quoted; three warnings give that one and " (and 2 more)".
  const std::string more = warnings.size() > 1 ? " (and " + std::to_string(warnings.size() - 1) + " more)" : "";
  return Result<bool>::failure(warnings.front() + more + "; --strict refuses this");
}

Result<Patch> readRecipeText(std::string_view text, const std::string& path, bool strict) {
  ReadWarnings warnings;
  Result<Patch> r = parseRecipe(text, &warnings);
  if (!r) return Result<Patch>::failure(displayPath(path) + ": " + r.error());
  auto heeded = heedWarnings(warnings, strict);
  if (!heeded) return Result<Patch>::failure(displayPath(path) + ": " + heeded.error());
  return r;
}

Result<Patch> readRecipeArg(const std::string& path, bool strict) {
  auto text = readInput(path, {"a recipe file", recipeTextLimit});
  if (!text) return Result<Patch>::failure(text.error());
  return readRecipeText(*text, path, strict);
}

Result<bool> writeBytes(const std::string& path, std::span<const uint8_t> bytes) {
  if (path == "-")
    return writeStandardOutput(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  std::error_code ec;
  // Through a link, the file it points at is the one replaced.
  std::filesystem::path target = path;
  if (std::filesystem::is_symlink(target, ec)) {
    const auto resolved = std::filesystem::weakly_canonical(target, ec);
    if (!ec) target = resolved;
  }
  const auto status = std::filesystem::status(target, ec);
  if (!ec && std::filesystem::exists(status)) {
    if (std::filesystem::is_directory(status)) return Result<bool>::failure(quotedText(path, 200) + ": is a folder");
    if (!std::filesystem::is_regular_file(status)) return writeInPlace(path, bytes);
  }
  // The bytes go to a new file beside the target, which replaces it only once it is
  // complete: a failed write leaves the old file (or none) and nothing half-written.
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  // Staying in the target's folder keeps the rename inside one file system, which rename needs.
  // For out/a.wav the template is out/.a.wav.XXXXXX, and mkstemp replaces the six X's with a
  // unique ending.
  std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  const std::string shown = quotedText(path, 200);
  if (fd < 0) return Result<bool>::failure(shown + ": cannot write (" + reason(errno) + ")");
  temp = name.data();
  int error = 0;
  // mkstemp makes a file open to its owner alone, so it is given a new file's usual mode before
  // any byte is written.
  bool ok = ::fchmod(fd, newFileMode()) == 0 || (error = errno, false);
  ok = ok && writeAll(fd, bytes.data(), bytes.size(), error);
  // Closing can report a write error that arrived late, so the rename waits for it; an earlier
  // error is kept as the first cause.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return Result<bool>::failure(shown + ": write failed (" + reason(error) + ")");
  }
  return true;
}

Result<bool> writeText(const std::string& path, const std::string& text) {
  return writeBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

Result<bool> writeStandardOutput(std::string_view text) {
  // write(2) goes past the stream buffers, so text already waiting there is flushed first to keep
  // its place.
  std::cout.flush();
  std::fflush(stdout);
  int error = 0;
  if (!writeAll(STDOUT_FILENO, reinterpret_cast<const uint8_t*>(text.data()), text.size(), error))
    return Result<bool>::failure("standard output: write failed (" + reason(error) + ")");
  return true;
}

Result<bool> makeFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // A folder that already exists is accepted, so a command can write into the same one again.
  if (ec || !std::filesystem::is_directory(path, ec))
    return Result<bool>::failure(quotedText(path, 200) + ": cannot create folder");
  return true;
}

}  // namespace plinkwell::cli
