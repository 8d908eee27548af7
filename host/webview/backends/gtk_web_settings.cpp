#include "webview/backends/gtk_web_settings.h"

#include "webview/webview.h"

namespace plinkwell::webview {

void PrepareProcess() {
  // Everything is painted by the CPU (see applyViewSettings), so nothing in this process draws
  // with GL: without these the toolkit still sets up GL visuals and the web view a GL display,
  // each starting the graphics driver (on a machine without a GPU, a software one with a
  // thread per core) before the window can open.
  g_setenv("GDK_GL", "disable", FALSE);
  g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
}

void applyContextSettings(WebKitWebContext* context) {
  // One document, no browsing: the smallest cache model is enough.
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
}

void applyViewSettings(WebKitSettings* settings, bool debug) {
  webkit_settings_set_enable_developer_extras(settings, debug ? TRUE : FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_javascript_can_access_clipboard(settings, FALSE);
  webkit_settings_set_default_charset(settings, "utf-8");
  // The studio draws flat panels, text and small 2D canvases. Composited on the GPU (or on
  // the software GL stand-in where there is none) the web process keeps a GL context, its
  // shaders and a texture per layer, about half of all it holds at rest, and starts later
  // for setting them up; painted by the CPU the same pages look the same.
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

}  // namespace plinkwell::webview
