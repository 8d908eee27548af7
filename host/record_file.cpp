/*
 * Answers text requests to store, fetch or delete one record file in a folder. answerRecordRequest
 * splits off the verb and calls the matching file function, then turns its result or error into
 * the reply. A write fills a partial file beside the target, flushes and closes it, renames it
 * into place and flushes the folder, in that order. No state is kept between calls except the
 * files themselves.
 */
#include "record_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace plinkwell {
namespace {

using webview::error_code;
using webview::makeError;

constexpr const char* kPartialSuffix = ".partial";

webview::error_info failure(const std::string& what) {
  // Taken before the strings are built, since an allocation may change errno. For the same reason
  // callers build the error before they close or unlink anything.
  const int cause = errno;
  return webview::error_info{error_code::io_failure, what + ": " + std::strerror(cause)};
}

/// Makes a rename in `folder` itself durable.
bool flushFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool flushed = ::fsync(fd) == 0;
  ::close(fd);
  return flushed;
}

}  // namespace

std::size_t utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Continuation bytes (10xxxxxx) add nothing: C3 A9 counts 1, and F0 9F 98 80 counts 1 here and
    // 1 below, so 2. Nothing is validated.
    if ((byte & 0xC0) != 0x80) ++units;  // each lead byte starts a code point
    if (byte >= 0xF0) ++units;           // beyond the basic plane: a surrogate pair
  }
  return units;
}

webview::noresult writeRecordFile(const std::string& folder, std::string_view text) {
  const std::string target = folder + "/" + kRecordFileName;
  // One program per data folder, so one fixed temporary name is enough and none piles up.
  const std::string partial = target + kPartialSuffix;
  // O_TRUNC reuses a partial file left by a killed run, and O_NOFOLLOW makes the open fail if that
  // name is a symbolic link.
  const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return failure(partial);
  auto abandon = [&](const webview::error_info& error) -> webview::noresult {
    ::close(fd);
    ::unlink(partial.c_str());
    return error;
  };
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return abandon(failure(partial));
    done += static_cast<std::size_t>(wrote);
  }
  // Must come before the rename, or a crash could leave the record's name on data that never
  // reached the disk.
  if (::fsync(fd) != 0) return abandon(failure(partial));
  // Does not go through abandon, which would close the descriptor a second time.
  if (::close(fd) != 0) {
    const webview::error_info error = failure(partial);
    ::unlink(partial.c_str());
    return error;
  }
  if (::rename(partial.c_str(), target.c_str()) != 0) {
    const webview::error_info error = failure(target);
    ::unlink(partial.c_str());
    return error;
  }
  if (!flushFolder(folder)) return failure(folder);
  return {};
}

webview::result<std::string> readRecordFile(const std::string& folder) {
  const std::string path = folder + "/" + kRecordFileName;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    if (errno == ENOENT) return std::string();
    return failure(path);
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const webview::error_info error = failure(path);
      ::close(fd);
      return error;
    }
    if (got == 0) break;
    // The size is tested after each chunk, so an oversized file stops the loop at most 65,536
    // bytes past 4,800,000.
    text.append(buffer, static_cast<std::size_t>(got));
    // Four bytes a code unit at most: anything longer is no record the page would read.
    if (text.size() > kRecordLimit * 4) {
      ::close(fd);
      return makeError(error_code::invalid_argument, path + ": longer than a record can be");
    }
  }
  ::close(fd);
  return text;
}

webview::noresult removeRecordFile(const std::string& folder) {
  const std::string path = folder + "/" + kRecordFileName;
  // When the file is already gone the folder is still flushed, so a repeated remove can complete
  // an earlier one whose flush failed.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return failure(path);
  if (!flushFolder(folder)) return failure(folder);
  return {};
}

std::string answerRecordRequest(const std::string& folder, std::string_view request) {
  const std::size_t lineEnd = request.find('\n');
  const std::string_view verb = request.substr(0, lineEnd);
  if (verb == "write" && lineEnd != std::string_view::npos) {
    const std::string_view text = request.substr(lineEnd + 1);
    // An empty record is refused because readRecordFile returns empty text for a missing file.
    if (text.empty() || utf16Length(text) > kRecordLimit) return "refused";
    webview::noresult written = writeRecordFile(folder, text);
    return written.ok() ? "saved" : "failed\n" + written.error().message;
  }
  if (lineEnd != std::string_view::npos) return "refused";
  if (verb == "read") {
    webview::result<std::string> text = readRecordFile(folder);
    if (text.has_error()) return "failed\n" + text.error().message;
    return text.value().empty() ? "none" : "record\n" + text.value();
  }
  if (verb == "remove") {
    webview::noresult removed = removeRecordFile(folder);
    return removed.ok() ? "removed" : "failed\n" + removed.error().message;
  }
  return "refused";
}

}  // namespace plinkwell
