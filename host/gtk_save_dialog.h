// The Save As dialog that people see: a GTK file chooser.
#pragma once

#include "save_dialog.h"

namespace plinkwell {

class GtkSaveDialog final : public SaveDialog {
 public:
  webview::result<std::string> run(void* owner, const SaveRequest& request) override;
};

}  // namespace plinkwell
