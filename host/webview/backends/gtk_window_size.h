// The GTK side of the window's first size: the work area of the monitor it opens on.
#pragma once

#include <gtk/gtk.h>

#include "webview/window_fit.h"

namespace plinkwell::webview {

/// The work area (the screen less its panels) of the primary monitor, or of the first one when
/// none is marked primary, in the same pixels as a window's size; 0 × 0 when there is none.
inline WindowSize primaryWorkArea() {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) return {};
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
  if (monitor == nullptr) return {};
  GdkRectangle area{};
  gdk_monitor_get_workarea(monitor, &area);
  return {area.width, area.height};
}

}  // namespace plinkwell::webview
