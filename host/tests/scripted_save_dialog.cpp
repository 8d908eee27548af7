/*
 * Logs the request, then builds the answer from an environment variable read anew on each call, so
 * nothing is kept between calls.
 */
#include "scripted_save_dialog.h"

#include <cstdio>
#include <cstdlib>

namespace plinkwell {

webview::result<std::string> ScriptedSaveDialog::run(void*, const SaveRequest& request) {
  std::fprintf(stderr, "save-dialog: name=%s filter=%s pattern=%s default=%s\n", request.fileName.c_str(),
               request.filterLabel.c_str(), request.filterPattern.c_str(), request.defaultExtension.c_str());
  std::fprintf(stderr, "save-folder: %s\n", request.folder.c_str());
  std::fflush(stderr);
  const char* answer = std::getenv("PLINKWELL_TEST_SAVE_ANSWER");
  if (answer == nullptr) return std::string();
  std::string path = answer;
  const std::string placeholder = "{name}";
  for (std::size_t at = path.find(placeholder); at != std::string::npos; at = path.find(placeholder, at)) {
    path.replace(at, placeholder.size(), request.fileName);
    // Continuing after the inserted name keeps the loop finite when the file name itself contains
    // "{name}".
    at += request.fileName.size();
  }
  return path;
}

}  // namespace plinkwell
