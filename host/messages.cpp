/*
 * Joins a message's two lines and any detail; an unknown number gives just a line break and the
 * detail.
 */
#include "messages.h"

namespace plinkwell {

std::string messageText(int number, std::string_view detail) {
  const HostMessage& message = hostMessage(number);
  std::string text(message.japanese);
  text += message.blankLine ? "\n\n" : "\n";
  text += message.english;
  if (!detail.empty()) {
    text += "\n\n";
    text += detail;
  }
  return text;
}

}  // namespace plinkwell
