#include "save_dialog.h"

namespace plinkwell {

webview::result<std::string> chooseSavePath(void* owner, const std::string& suggested, SaveDialog& dialog) {
  webview::result<SaveRequest> request = saveRequestFor(suggested);
  if (request.has_error()) return request.error();
  webview::result<std::string> chosen = dialog.run(owner, request.value());
  if (chosen.has_error() || chosen.value().empty()) return chosen;
  if (chosen.value()[0] != '/') {
    return webview::makeError(webview::error_code::invalid_argument, "the save path must be absolute");
  }
  return chosen;
}

}  // namespace plinkwell
