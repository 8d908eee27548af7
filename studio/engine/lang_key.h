// The editions as records and options name them: "en" and "ja".
#pragma once

#include <optional>
#include <string_view>

#include "engine/label.h"

namespace plinkwell {

/// The edition named `key`; nothing for any other text ("EN", "fr", "").
std::optional<Lang> langFromKey(std::string_view key);

/// The refusal of a record whose "lang" is neither.
inline constexpr std::string_view langRefusal = "lang: expected \"en\" or \"ja\"";

/// The key of an edition: "en" or "ja".
std::string_view langKey(Lang lang);

}  // namespace plinkwell
