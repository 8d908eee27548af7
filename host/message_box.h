// Error boxes, behind an interface so that a test build can report them without blocking.
#pragma once

#include <string>

namespace plinkwell {

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  /// Shows `text` and returns once the user has dismissed it. `owner` is the native window or null.
  virtual void show(void* owner, const std::string& text) = 0;
  /// Closes a box that is being shown, as when the program is asked to end.
  virtual void dismiss() {}
};

}  // namespace plinkwell
