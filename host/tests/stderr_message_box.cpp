/*
 * Folds a message into a single stderr line, with the owner reduced to "window" or "none", and
 * returns without waiting.
 */
#include "stderr_message_box.h"

#include <cstdio>

namespace plinkwell {

void StderrMessageBox::show(void* owner, const std::string& text) {
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      line += "\\n";
    } else {
      line += c;
    }
  }
  std::fprintf(stderr, "message-box: owner=%s %s\n", owner != nullptr ? "window" : "none", line.c_str());
  std::fflush(stderr);
}

}  // namespace plinkwell
