#include "system_edition.h"

namespace plinkwell {

std::string_view systemEdition(const EnvironmentReader& environment) {
  // The order gettext reads them in for messages.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = environment(name);
    if (value == nullptr || value[0] == '\0') continue;
    return std::string_view(value).starts_with("ja") ? "ja" : "en";
  }
  return "en";
}

std::string systemEditionScript(std::string_view edition) {
  // Only the two fixed answers reach here, so the text needs no escaping.
  const std::string_view value = edition == "ja" ? "ja" : "en";
  return "Object.defineProperty(window,\"" + std::string(kSystemEditionName) + "\",{value:\"" + std::string(value) +
         "\"});";
}

}  // namespace plinkwell
