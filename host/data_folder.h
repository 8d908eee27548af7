// The per-user data folder: where it is, and making it.
#pragma once

#include <functional>
#include <string>

#include "webview/result.h"

namespace plinkwell {

using webview::noresult;
using webview::result;

/// Reads one environment variable; null when it is unset.
using EnvironmentReader = std::function<const char*(const char* name)>;

/// The folder names under the user's data root, outermost first.
inline constexpr const char* kDataFolderNames[] = {"Vantorel", "Plinkwell"};
/// The web view's persistent data folder inside the data folder.
inline constexpr const char* kWebViewDataFolderName = "WebKitGTK";

/// The data folder: XDG_DATA_HOME (when set and not empty), else HOME + "/.local/share", then
/// "Vantorel/Plinkwell". The root must be an absolute path; anything else is an error, so that a
/// relative root never puts the user's work under whatever the current folder happens to be.
result<std::string> dataFolderPath(const EnvironmentReader& environment);

/// Creates the folder with every missing parent, each new one owner-only (0700). Folders that
/// already exist keep their permissions.
noresult createDataFolder(const std::string& path);

/// Makes every folder beneath `path` owner-only (0700) without following links. The web view
/// makes its own folders with the default permissions; this is run before it starts and after
/// it ends, so that what it made in a run is owner-only from then on.
void restrictFoldersToOwner(const std::string& path);

}  // namespace plinkwell
