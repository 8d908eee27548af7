// The size a window first opens at on a given screen.
#pragma once

namespace plinkwell::webview {

struct WindowSize {
  int width = 0;
  int height = 0;
};

/// The asked client size, each side no larger than the monitor's work area (the screen less its
/// panels), and no smaller than the minimum the page is laid out for: on a screen smaller than
/// that minimum the window still opens at the minimum. A work area side of 0 or less (not
/// known) leaves that side as asked.
WindowSize fitWindow(WindowSize asked, WindowSize minimum, WindowSize workArea);

}  // namespace plinkwell::webview
