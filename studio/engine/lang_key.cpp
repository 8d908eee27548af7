/*
 * Converts between editions and their record keys by exact, case-sensitive comparison.
 */
#include "engine/lang_key.h"

namespace plinkwell {

std::optional<Lang> langFromKey(std::string_view key) {
  if (key == "en") return Lang::en;
  if (key == "ja") return Lang::ja;
  return std::nullopt;
}

// Anything but ja yields "en".
std::string_view langKey(Lang lang) { return lang == Lang::ja ? "ja" : "en"; }

}  // namespace plinkwell
