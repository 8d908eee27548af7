// Untrusted JSON text with a size limit counted as the page counts characters and a bound on
// nesting, so that no later walk or write of the value can run out of stack.
#pragma once

#include <string_view>

#include "engine/json/json_reader.h"
#include "engine/result.h"

namespace plinkwell {

/// Largest work state text packing reads: the page hands it over without samples.
inline constexpr size_t stateTextLimit = 16u << 20;

/// UTF-16 code units of UTF-8 text: one per character, two for those beyond the BMP.
size_t utf16Length(std::string_view text);

/// Deepest nesting of arrays and objects in JSON text, strings skipped.
size_t jsonDepth(std::string_view text);

/// Parses `text` of at most `limit` UTF-16 code units nested at most packetDepthLimit deep.
/// Messages lead with `what`: "packet: larger than 1200000 characters".
Result<Json> parseBoundedJson(std::string_view text, size_t limit, std::string_view what);

}  // namespace plinkwell
