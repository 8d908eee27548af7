// The folder that Save As opens in: the one last saved to, kept in the data folder so that it
// carries over from run to run.
#pragma once

#include <string>

namespace plinkwell {

/// The file in the data folder that holds the last folder saved to.
inline constexpr const char* kSaveFolderFileName = "last-save-folder";

class SaveFolderMemory {
 public:
  /// `file` holds the remembered folder; `fallback` is where the first Save As opens (the
  /// user's download folder).
  SaveFolderMemory(std::string file, std::string fallback) : file_(std::move(file)), fallback_(std::move(fallback)) {}

  /// The remembered folder while it still exists, else the fallback; empty when neither is a
  /// folder (the dialog then picks its own).
  std::string folder() const;
  /// Remembers the folder of `chosenPath` (an absolute file path). A failure to write it only
  /// costs the next dialog its start folder, so it is not reported.
  void remember(const std::string& chosenPath) const;

 private:
  std::string file_;
  std::string fallback_;
};

/// The user's download folder as the desktop names it (XDG_DOWNLOAD_DIR in user-dirs.dirs, as
/// xdg-user-dir reads it), else the home folder.
std::string userDownloadFolder();

}  // namespace plinkwell
