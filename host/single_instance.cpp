#include "single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plinkwell {
namespace {

using webview::error_code;
using webview::makeError;

bool socketAddress(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

/// A listening socket at `path`, replacing any file a killed program left there; -1 when none
/// can be made. Only the lock holder calls this, so nothing else is listening there.
int listenAt(const std::string& path) {
  sockaddr_un address{};
  if (!socketAddress(path, address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  ::unlink(path.c_str());
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 8) != 0) {
    ::close(fd);
    return -1;
  }
  ::chmod(path.c_str(), 0600);
  return fd;
}

}  // namespace

InstanceClaim::~InstanceClaim() {
  if (listen_ >= 0) {
    ::close(listen_);
    ::unlink(socketPath_.c_str());
  }
  // Closing the file lets go of the lock.
  if (lock_ >= 0) ::close(lock_);
}

int InstanceClaim::takePresentRequests() {
  int asked = 0;
  if (listen_ < 0) return 0;
  // The socket is owner-only inside an owner-only folder: a connection is the request itself, so
  // nothing is read from a peer and none can hold up the window.
  for (int peer; (peer = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
    ++asked;
    ::close(peer);
  }
  return asked;
}

webview::result<std::unique_ptr<InstanceClaim>> claimDataFolder(const std::string& dataFolder) {
  const std::string lockPath = dataFolder + "/" + kInstanceLockName;
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return makeError(error_code::io_failure, lockPath + ": " + std::strerror(errno));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int failure = errno;
    ::close(fd);
    if (failure == EWOULDBLOCK) return std::unique_ptr<InstanceClaim>();
    return makeError(error_code::io_failure, lockPath + ": " + std::strerror(failure));
  }
  const std::string socketPath = dataFolder + "/" + kInstanceSocketName;
  return std::make_unique<InstanceClaim>(fd, listenAt(socketPath), socketPath);
}

bool askToPresent(const std::string& dataFolder) {
  sockaddr_un address{};
  if (!socketAddress(dataFolder + "/" + kInstanceSocketName, address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool sent = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return sent;
}

}  // namespace plinkwell
