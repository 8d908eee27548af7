// The studio edition that matches the system's language: what the desktop program starts in
// and what the command-line tool speaks without --lang.
#pragma once

#include <string_view>

#include "engine/label.h"

namespace plinkwell {

/// Lang::ja when the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set and not empty
/// begins with "ja" (LANGUAGE may be a list such as "ja:en"); Lang::en otherwise.
/// `environment(name)` gives a variable's value, or null when it is unset (as std::getenv).
template <class Environment>
Lang systemLang(const Environment& environment) {
  // The order gettext reads them in for messages.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = environment(name);
    if (value == nullptr || value[0] == '\0') continue;
    return std::string_view(value).starts_with("ja") ? Lang::ja : Lang::en;
  }
  return Lang::en;
}

}  // namespace plinkwell
