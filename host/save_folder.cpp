/*
 * Keeps one absolute folder path as the whole content of a small file. remember() cuts the folder
 * out of a saved file's path and replaces that file; folder() reads it back and checks it again,
 * because the folder may have gone since. Failures are not reported: folder() falls back, in the
 * end to an empty string.
 */
#include "save_folder.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace plinkwell {
namespace {

bool isFolder(const std::string& path) {
  struct stat status {};
  return !path.empty() && path[0] == '/' && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

std::string SaveFolderMemory::folder() const {
  std::ifstream in(file_, std::ios::binary);
  std::string kept((std::istreambuf_iterator<char>(in)), {});
  // One path, no line break; anything else is not what remember() wrote.
  if (kept.find('\n') == std::string::npos && kept.find('\0') == std::string::npos && isFolder(kept)) return kept;
  return isFolder(fallback_) ? fallback_ : std::string();
}

void SaveFolderMemory::remember(const std::string& chosenPath) const {
  const std::size_t slash = chosenPath.find_last_of('/');
  if (chosenPath.empty() || chosenPath[0] != '/' || slash == std::string::npos) return;
  // "/home/me/a.wav" gives "/home/me"; "/a.wav" has its slash at 0 and would otherwise give an
  // empty string.
  const std::string folder = slash == 0 ? "/" : chosenPath.substr(0, slash);
  if (folder.find('\n') != std::string::npos) return;
  // Written beside and renamed over, so a reader never meets half a path.
  const std::string partial = file_ + ".partial";
  // Leftovers of an interrupted write are truncated; a symbolic link at this name makes the open
  // fail.
  const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const bool written = ::write(fd, folder.data(), folder.size()) == static_cast<ssize_t>(folder.size());
  if (::close(fd) != 0 || !written || std::rename(partial.c_str(), file_.c_str()) != 0) ::unlink(partial.c_str());
}

std::string userDownloadFolder() {
  if (const gchar* downloads = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD)) return downloads;
  return g_get_home_dir();
}

}  // namespace plinkwell
