// The program's start-up and shutdown, with its two people-facing dialogs passed in so that the
// shipped program and the test build share every other step.
#pragma once

#include <cstdint>
#include <span>

#include "data_folder.h"
#include "message_box.h"
#include "save_dialog.h"
#include "webview/webview.h"

namespace plinkwell {

struct ShellParts {
  SaveDialog& saveDialog;
  MessageBox& messageBox;
  std::span<const std::uint8_t> page;
  EnvironmentReader environment;
  /// Told of every drop-down menu the window shows (the test host prints them); may be empty.
  webview::OptionMenuShown optionMenuShown = {};
};

/// The fixed private host under the reserved .invalid domain. The web view keys the studio's
/// stored work to the page's origin, so this never changes between runs or releases.
inline constexpr const char* kVirtualHostName = "plinkwell.invalid";
inline constexpr const char* kWindowTitle = "Vantorel Plinkwell | Ver.1.00";
inline constexpr int kWindowWidth = 1160;
inline constexpr int kWindowHeight = 790;
/// The studio page lays itself out without sideways scrolling down to this size; smaller, its
/// fixed top bar would cover the workspace.
inline constexpr int kWindowMinWidth = 640;
inline constexpr int kWindowMinHeight = 480;

/// Runs the program; answers its exit code (0 after the window closed or a request to end).
int runShell(ShellParts parts);

}  // namespace plinkwell
