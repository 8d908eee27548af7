// An error box for the test build: the text goes to stderr and the program carries on as if
// the user had pressed OK at once.
#pragma once

#include "message_box.h"

namespace plinkwell {

/// Writes one line "message-box: <text>", each line feed of the text written as "\n".
class StderrMessageBox final : public MessageBox {
 public:
  void show(void* owner, const std::string& text) override;
};

}  // namespace plinkwell
