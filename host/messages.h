// The bilingual texts of the host's message boxes.
#pragma once

#include <string>
#include <string_view>

namespace plinkwell {

/// One message box text: a Japanese line, then an English line.
struct HostMessage {
  int number;
  std::string_view japanese;
  std::string_view english;
  bool blankLine;  ///< an empty line between the two lines
};

inline constexpr std::string_view kMessageCaption = "Vantorel Plinkwell";

/// Message numbers, as the user meets them.
enum MessageNumber : int {
  kMessageNoRuntime = 1,
  kMessageNoDataRoot = 2,
  kMessageNoDataFolder = 3,
  kMessageNoAssets = 4,
  kMessageNoWebView = 5,
  kMessageNoOfflineApp = 6,
  kMessageSaveFailed = 7,
  kMessageNoSaveDialog = 8,
};

/// The message of that number (1 to 8); number 0 and empty lines for any other.
const HostMessage& hostMessage(int number);

/// The full text of a message box: the two lines, and when `detail` is not empty, an empty line
/// and the underlying error's text.
std::string messageText(int number, std::string_view detail = {});

}  // namespace plinkwell
