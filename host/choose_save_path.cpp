/*
 * Runs one Save As round, from suggested name to chosen path. A name that saveRequestFor refuses
 * ends it before the dialog opens.
 */
#include "save_dialog.h"

namespace plinkwell {

webview::result<std::string> chooseSavePath(void* owner, const std::string& suggested, SaveDialog& dialog,
                                            const SaveFolderMemory* folders) {
  webview::result<SaveRequest> request = saveRequestFor(suggested);
  if (request.has_error()) return request.error();
  if (folders != nullptr) request.value().folder = folders->folder();
  webview::result<std::string> chosen = dialog.run(owner, request.value());
  // An empty path goes back as it is, before its first character is read.
  if (chosen.has_error() || chosen.value().empty()) return chosen;
  if (chosen.value()[0] != '/') {
    return webview::makeError(webview::error_code::invalid_argument, "the save path must be absolute");
  }
  // Reached only with an absolute path, so a cancelled or failed dialog leaves the memory alone.
  if (folders != nullptr) folders->remember(chosen.value());
  return chosen;
}

}  // namespace plinkwell
