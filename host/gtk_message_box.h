// The error box that people see: a modal GTK message dialog with the error icon and one OK button.
#pragma once

#include <gtk/gtk.h>

#include "message_box.h"

namespace plinkwell {

class GtkMessageBox final : public MessageBox {
 public:
  void show(void* owner, const std::string& text) override;
  void dismiss() override;

 private:
  GtkWidget* shown_ = nullptr;
};

}  // namespace plinkwell
