// Differences between the GTK and WebKitGTK releases that the GTK backend meets, kept in one
// place so that the backend itself reads as one version.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

namespace plinkwell::webview::compat {

/// The oldest WebKitGTK this host runs on: 2.40 is the first release whose download destination
/// may be decided after the decide-destination handler has returned, which the Save As chooser
/// needs because it runs outside that handler.
inline constexpr unsigned kMinimumMajor = 2;
inline constexpr unsigned kMinimumMinor = 40;
inline constexpr unsigned kMinimumMicro = 0;

inline bool versionAtLeast(unsigned major, unsigned minor, unsigned micro, unsigned wantMajor, unsigned wantMinor,
                           unsigned wantMicro) {
  if (major != wantMajor) return major > wantMajor;
  if (minor != wantMinor) return minor > wantMinor;
  return micro >= wantMicro;
}

/// A web context whose persistent data (storage, caches) lives under `dataPath`.
inline WebKitWebContext* newWebContext(const std::string& dataPath) {
  const std::string cachePath = dataPath + "/cache";
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", dataPath.c_str(), "base-cache-directory", cachePath.c_str(), nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
  g_object_unref(manager);
  return context;
}

/// Points a download at an absolute file path. The 4.x API takes a file URI here; the 6.0 API
/// takes the path itself.
inline bool setDownloadDestination(WebKitDownload* download, const std::string& path) {
  GError* error = nullptr;
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, &error);
  if (uri == nullptr) {
    g_clear_error(&error);
    return false;
  }
  webkit_download_set_destination(download, uri);
  g_free(uri);
  return true;
}

}  // namespace plinkwell::webview::compat
