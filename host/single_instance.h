// One running program per data folder. Two programs on one folder would each keep their own copy
// of the stored work in memory and overwrite each other's record on every save.
#pragma once

#include <memory>
#include <string>

#include "webview/result.h"

namespace plinkwell {

/// The lock file and the socket inside the data folder.
inline constexpr const char* kInstanceLockName = "instance.lock";
inline constexpr const char* kInstanceSocketName = "instance.socket";

/// Holds the data folder for this program: an advisory lock (flock) on its lock file, which the
/// system releases however the program ends, a kill included, so a lock is never stale; and a
/// socket on which a later start asks this program to show its window.
class InstanceClaim {
 public:
  InstanceClaim(int lockFd, int listenFd, std::string socketPath)
      : lock_(lockFd), listen_(listenFd), socketPath_(std::move(socketPath)) {}
  InstanceClaim(const InstanceClaim&) = delete;
  InstanceClaim& operator=(const InstanceClaim&) = delete;
  InstanceClaim(InstanceClaim&&) = delete;
  InstanceClaim& operator=(InstanceClaim&&) = delete;
  ~InstanceClaim();

  /// The listening socket (non-blocking) for a main loop to watch; -1 when the folder's path is
  /// too long for a socket address, and a later start then cannot reach this one.
  int listenFd() const { return listen_; }
  /// Accepts every waiting connection, each a request to show the window; answers how many.
  int takePresentRequests();

 private:
  int lock_;
  int listen_;
  std::string socketPath_;
};

/// Claims `dataFolder` (which must exist). Answers the claim, or null when another running
/// program holds the folder; an error when the lock file cannot be made.
webview::result<std::unique_ptr<InstanceClaim>> claimDataFolder(const std::string& dataFolder);

/// Asks the program holding `dataFolder` to show its window; answers whether it was reached.
bool askToPresent(const std::string& dataFolder);

}  // namespace plinkwell
