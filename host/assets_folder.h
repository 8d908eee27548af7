// The temporary folder that holds the studio document while the program runs.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "webview/result.h"

namespace plinkwell {

/// Owns a fresh "assets-" folder inside the data folder; removes it with its contents when it
/// goes away, so every way out of the program that unwinds the stack cleans it up. While it
/// lives it holds an advisory lock (flock) on its index.html, which tells a later start that the
/// folder is in use.
class AssetsFolder {
 public:
  explicit AssetsFolder(std::string path) : path_(std::move(path)) {}
  AssetsFolder(const AssetsFolder&) = delete;
  AssetsFolder& operator=(const AssetsFolder&) = delete;
  AssetsFolder(AssetsFolder&&) = delete;
  AssetsFolder& operator=(AssetsFolder&&) = delete;
  ~AssetsFolder();

  const std::string& path() const { return path_; }
  /// Keeps `fd` (the locked index.html) open until the folder has been removed.
  void holdLock(int fd) { lock_ = fd; }

 private:
  std::string path_;
  int lock_ = -1;
};

/// Removes the "assets-" folders in `dataFolder` that no running program holds: those left by
/// a program that was killed or lost its display. Answers how many it removed.
int removeStaleAssets(const std::string& dataFolder);

/// Removes stale assets folders, then makes a fresh assets folder (0700) in `dataFolder` and
/// writes `page` into it as index.html (0600), locked for as long as the folder lives. On
/// failure nothing is left behind.
webview::result<std::unique_ptr<AssetsFolder>> extractAssets(const std::string& dataFolder,
                                                             std::span<const std::uint8_t> page);

}  // namespace plinkwell
