#include "assets_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace plinkwell {

using webview::error_code;
using webview::makeError;

AssetsFolder::~AssetsFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

namespace {

webview::noresult writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return makeError(error_code::io_failure, std::string("write index.html: ") + std::strerror(errno));
    written += static_cast<std::size_t>(n);
  }
  return {};
}

}  // namespace

webview::result<std::unique_ptr<AssetsFolder>> extractAssets(const std::string& dataFolder,
                                                             std::span<const std::uint8_t> page) {
  if (page.empty()) return makeError(error_code::invalid_argument, "embedded application is empty");
  std::string pattern = dataFolder + "/assets-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkdtemp makes the folder 0700 under a name nobody else can have picked.
  if (::mkdtemp(name.data()) == nullptr) {
    return makeError(error_code::io_failure, pattern + ": " + std::strerror(errno));
  }
  auto folder = std::make_unique<AssetsFolder>(std::string(name.data()));
  const std::string file = folder->path() + "/index.html";
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return makeError(error_code::io_failure, file + ": " + std::strerror(errno));
  webview::noresult written = writeAll(fd, page);
  if (::close(fd) != 0 && written.ok()) {
    written = makeError(error_code::io_failure, file + ": " + std::strerror(errno));
  }
  if (written.has_error()) return written.error();  // the folder goes with `folder`
  return folder;
}

}  // namespace plinkwell
