// What the Save As dialog offers for a download: decided from the suggested name alone.
#pragma once

#include <string>
#include <string_view>

#include "webview/result.h"

namespace plinkwell {

/// What the dialog is opened with.
struct SaveRequest {
  std::string fileName;          ///< the suggested file name, without any folder
  std::string filterLabel;       ///< e.g. "WAV audio (*.wav)"
  std::string filterPattern;     ///< e.g. "*.wav"
  std::string defaultExtension;  ///< e.g. "wav": added when the user types a name without one
  std::string folder;            ///< where the dialog opens; empty lets the dialog choose
};

/// The last element of a path; both '/' and '\' separate elements.
std::string_view lastPathElement(std::string_view path);

/// The extension of a file name, dot included, in lower case; empty when there is none.
std::string extensionOf(std::string_view fileName);

/// The request for a proposed download path, or an error when its type is not one the studio
/// exports ("unsupported export type: .txt") or the name is unusable.
webview::result<SaveRequest> saveRequestFor(std::string_view proposedPath);

}  // namespace plinkwell
