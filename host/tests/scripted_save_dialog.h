// A Save As dialog answered by the environment instead of a person, for the test build.
#pragma once

#include "save_dialog.h"

namespace plinkwell {

/// Reports every request on stderr as one line
///   save-dialog: name=<file name> filter=<label> pattern=<pattern> default=<extension>
/// and the folder it would open in as "save-folder: <folder>",
/// and answers PLINKWELL_TEST_SAVE_ANSWER with "{name}" replaced by the suggested file name;
/// unset or empty answers "cancelled".
class ScriptedSaveDialog final : public SaveDialog {
 public:
  webview::result<std::string> run(void* owner, const SaveRequest& request) override;
};

}  // namespace plinkwell
