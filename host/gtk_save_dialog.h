// The Save As dialog that people see: a GTK file chooser.
#pragma once

#include <gtk/gtk.h>

#include "save_dialog.h"

namespace plinkwell {

class GtkSaveDialog final : public SaveDialog {
 public:
  webview::result<std::string> run(void* owner, const SaveRequest& request) override;
  void dismiss() override;

 private:
  GtkWidget* shown_ = nullptr;
  bool dismissed_ = false;
};

}  // namespace plinkwell
