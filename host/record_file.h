// The studio's recovery record as a file of the program's own in the data folder. The web view's
// storage can take a write in memory that never reaches the disk (a full disk says nothing to the
// page); a write here is answered only once the record is on the disk, or with why it is not.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "webview/result.h"

namespace plinkwell {

inline constexpr const char* kRecordFileName = "recovery-record.json";
/// The name under which the page posts its requests (window.webkit.messageHandlers.NAME).
inline constexpr const char* kRecordMessageName = "plinkwellRecord";
/// The page's limit on a stored record, in UTF-16 code units as the page counts them.
inline constexpr std::size_t kRecordLimit = 1'200'000;

/// The length of UTF-8 `text` in UTF-16 code units.
std::size_t utf16Length(std::string_view text);

/// Writes `text` to the record file through a temporary file: written, flushed to the disk,
/// then renamed over the old record, so the file holds the old record or the new one, whole.
/// On failure the old record stays and the temporary file is removed, freeing its space.
webview::noresult writeRecordFile(const std::string& folder, std::string_view text);
/// The record file's text; empty when there is none.
webview::result<std::string> readRecordFile(const std::string& folder);
/// Removes the record file; no record is no failure.
webview::noresult removeRecordFile(const std::string& folder);

/// Answers one request of the page: "write" + line feed + the record, "read" or "remove".
/// Answers: "saved", "removed", "none", "record" + line feed + the text, or "failed" + line
/// feed + why; "refused" for anything else, and for a record over the limit.
std::string answerRecordRequest(const std::string& folder, std::string_view request);

}  // namespace plinkwell
