// Text typed on the command line, made what the page's text fields hand over.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/label.h"

namespace plinkwell::cli {

/// The positional words joined by single spaces, as one text field would hold them.
std::string joinedWords(std::span<const std::string> words);

/// Trimmed and NFKC-normalised, as the page's String.prototype.normalize leaves typed text.
/// Invalid UTF-8 bytes become U+FFFD first, so the result is always valid UTF-8.
std::string normalisedText(const std::string& raw);

/// Why the mascot would not answer `text` (already normalised), in the edition `lang`; none
/// when it would. The page offers it only text of 1 to 200 UTF-16 code units with a letter or
/// digit of any script, and ignores everything else.
std::optional<std::string> robotRefusal(std::string_view text, Lang lang);

}  // namespace plinkwell::cli
