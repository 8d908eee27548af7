/*
 * Finds the data folder's path from the environment, creates it level by level, and narrows the
 * folders beneath it to their owner. dataFolderPath only computes the path and touches no disk;
 * createDataFolder takes such an absolute path. Both report failure as a result, while
 * restrictFoldersToOwner does what it can and reports nothing.
 */
#include "data_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace plinkwell {

using webview::error_code;
using webview::makeError;

result<std::string> dataFolderPath(const EnvironmentReader& environment) {
  std::string root;
  const char* dataHome = environment("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] != '\0') {
    root = dataHome;
  } else {
    const char* home = environment("HOME");
    if (home == nullptr || home[0] == '\0') return makeError(error_code::invalid_argument, "HOME is not set");
    if (home[0] != '/') return makeError(error_code::invalid_argument, "HOME is not an absolute path");
    root = std::string(home) + "/.local/share";
  }
  // HOME was checked above, so only XDG_DATA_HOME can fail here.
  if (root[0] != '/') return makeError(error_code::invalid_argument, "XDG_DATA_HOME is not an absolute path");
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  // A root of "/" becomes empty so that the path does not begin with two slashes.
  std::string path = root == "/" ? "" : root;
  for (const char* name : kDataFolderNames) {
    path += "/";
    path += name;
  }
  return path;
}

noresult createDataFolder(const std::string& path) {
  if (path.empty() || path[0] != '/') return makeError(error_code::invalid_argument, "data folder is not absolute");
  // Starts past the leading slash, so "/a/b" tries "/a" and then "/a/b".
  std::size_t next = 1;
  while (next <= path.size()) {
    std::size_t slash = path.find('/', next);
    if (slash == std::string::npos) slash = path.size();
    const std::string prefix = path.substr(0, slash);
    next = slash + 1;
    // A doubled slash, as in "/a//b", gives the prefix "/a/", which was already handled as "/a".
    if (prefix.empty() || prefix.back() == '/') continue;
    if (::mkdir(prefix.c_str(), 0700) == 0) continue;
    // Saved at once, because the stat below can overwrite errno.
    const int failure = errno;
    struct stat status {};
    // stat follows links, so a link to a folder counts as an existing folder.
    if (failure == EEXIST && ::stat(prefix.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) continue;
    return makeError(error_code::io_failure, prefix + ": " + std::strerror(failure));
  }
  return {};
}

void restrictFoldersToOwner(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code failure;
  // Links are neither followed nor changed: only the folders the web view made are meant.
  for (fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, failure), end;
       !failure && it != end; it.increment(failure)) {
    const fs::file_status status = it->symlink_status(failure);
    // A failed status skips just this entry: the increment sets `failure` afresh before the loop
    // tests it.
    if (failure || status.type() != fs::file_type::directory) continue;
    if ((status.permissions() & fs::perms::all) != fs::perms::owner_all) {
      std::error_code ignored;
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::replace, ignored);
    }
  }
}

}  // namespace plinkwell
