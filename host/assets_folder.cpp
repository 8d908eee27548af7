#include "assets_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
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
  // Let go only once the folder is gone, so no other start removes it under this one's feet.
  if (lock_ >= 0) ::close(lock_);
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

/// Holds an exclusive lock on the data folder itself while stale folders are swept and a new one
/// is made and locked, so that a sweep never sees another start's folder before its lock.
class DataFolderLock {
 public:
  explicit DataFolderLock(const std::string& dataFolder)
      : fd_(::open(dataFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0) {
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  DataFolderLock(DataFolderLock&&) = delete;
  DataFolderLock& operator=(DataFolderLock&&) = delete;
  ~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool held() const { return fd_ >= 0; }

 private:
  int fd_;
};

bool heldByAnother(const std::filesystem::path& folder) {
  const std::string file = (folder / "index.html").string();
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  // No page at all: a start that died before writing it (starts are serialised by the data
  // folder's lock, so none is writing one now).
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

int sweep(const std::string& dataFolder) {
  namespace fs = std::filesystem;
  std::error_code failure;
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(dataFolder, failure), end; !failure && it != end; it.increment(failure)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("assets-", 0) != 0) continue;
    // Only real folders: a link of that name is not ours to follow.
    if (it->symlink_status(failure).type() != fs::file_type::directory || failure) continue;
    if (!heldByAnother(it->path())) stale.push_back(it->path());
  }
  int removed = 0;
  for (const fs::path& folder : stale) {
    std::error_code ignored;
    if (fs::remove_all(folder, ignored) > 0) ++removed;
  }
  return removed;
}

}  // namespace

int removeStaleAssets(const std::string& dataFolder) {
  const DataFolderLock lock(dataFolder);
  return lock.held() ? sweep(dataFolder) : 0;
}

webview::result<std::unique_ptr<AssetsFolder>> extractAssets(const std::string& dataFolder,
                                                             std::span<const std::uint8_t> page) {
  if (page.empty()) return makeError(error_code::invalid_argument, "embedded application is empty");
  const DataFolderLock lock(dataFolder);
  if (lock.held()) sweep(dataFolder);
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
  folder->holdLock(fd);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    return makeError(error_code::io_failure, file + ": cannot lock: " + std::strerror(errno));
  }
  const webview::noresult written = writeAll(fd, page);
  if (written.has_error()) return written.error();  // the folder goes with `folder`
  return folder;
}

}  // namespace plinkwell
