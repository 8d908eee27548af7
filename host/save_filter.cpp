#include "save_filter.h"

#include <cstddef>

#include "save_filter_table.h"

namespace plinkwell {

using webview::error_code;
using webview::makeError;

namespace {

// The longest file name the dialog's name buffer holds, in UTF-16 units, leaving room for its
// terminating zero.
constexpr std::size_t kMaxNameUnits = 32768 - 1;

/// Code points no file name of the studio holds: control characters (a line feed makes the web
/// view show the file instead of saving it) and the bidirectional embeddings, overrides and
/// isolates, which can make "evil\u202Evaw.exe" read as if it ended in ".wav".
bool unusableInName(char32_t point) {
  return point < 0x20 || point == 0x7F || (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069);
}

/// The name's length in UTF-16 units, or npos when it is not well-formed UTF-8 or holds a code
/// point that no file name may hold.
std::size_t utf16Length(std::string_view text) {
  std::size_t units = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t point = 0;
    if (lead < 0x80) {
      length = 1;
      point = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      point = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      point = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      point = lead & 0x07u;
    } else {
      return std::string_view::npos;
    }
    if (i + length > text.size()) return std::string_view::npos;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0u) != 0x80u) return std::string_view::npos;
      point = (point << 6) | (next & 0x3Fu);
    }
    const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
    if (overlong || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::string_view::npos;
    if (unusableInName(point)) return std::string_view::npos;
    units += point >= 0x10000 ? 2 : 1;
    i += length;
  }
  return units;
}

}  // namespace

std::string_view lastPathElement(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string extensionOf(std::string_view fileName) {
  for (std::size_t i = fileName.size(); i > 0; --i) {
    const char c = fileName[i - 1];
    if (c == '/' || c == '\\') return {};
    if (c == '.') {
      std::string extension(fileName.substr(i - 1));
      for (char& e : extension) {
        if (e >= 'A' && e <= 'Z') e = static_cast<char>(e - 'A' + 'a');
      }
      return extension;
    }
  }
  return {};
}

webview::result<SaveRequest> saveRequestFor(std::string_view proposedPath) {
  const std::string_view name = lastPathElement(proposedPath);
  const std::string extension = extensionOf(name);
  const SaveFilter* filter = nullptr;
  for (const SaveFilter& candidate : kSaveFilters) {
    if (candidate.extension == extension) filter = &candidate;
  }
  if (filter == nullptr) return makeError(error_code::unsupported, "unsupported export type: " + extension);
  const std::size_t units = utf16Length(name);
  if (units == std::string_view::npos || units > kMaxNameUnits) {
    return makeError(error_code::invalid_argument, "invalid suggested file name");
  }
  SaveRequest request;
  request.fileName = std::string(name);
  request.filterLabel = std::string(filter->label);
  request.filterPattern = "*" + extension;
  request.defaultExtension = extension.substr(1);
  return request;
}

}  // namespace plinkwell
