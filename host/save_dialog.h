// The Save As dialog, behind an interface so that a test build can answer it without a person.
#pragma once

#include <string>

#include "save_filter.h"
#include "save_folder.h"
#include "webview/result.h"

namespace plinkwell {

class SaveDialog {
 public:
  virtual ~SaveDialog() = default;
  /// Asks where to save; answers the chosen path, an empty path when the user cancelled, or an
  /// error when the dialog could not be shown. `owner` is the native window or null.
  virtual webview::result<std::string> run(void* owner, const SaveRequest& request) = 0;
  /// Closes a dialog that is being shown as cancelled, as when the program is asked to end.
  virtual void dismiss() {}
};

/// chooseSavePath(owner, suggested): the Save As chooser that the web view's downloads reach.
/// Empty path, no error: the user cancelled. With `folders` the dialog opens in the folder last
/// saved to, and a chosen path becomes the next one's folder.
webview::result<std::string> chooseSavePath(void* owner, const std::string& suggested, SaveDialog& dialog,
                                            const SaveFolderMemory* folders = nullptr);

}  // namespace plinkwell
