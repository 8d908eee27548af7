#include "system_edition.h"

#include "engine/system_lang.h"

namespace plinkwell {

std::string_view systemEdition(const EnvironmentReader& environment) {
  return systemLang(environment) == Lang::ja ? "ja" : "en";
}

std::string systemEditionScript(std::string_view edition) {
  // Only the two fixed answers reach here, so the text needs no escaping.
  const std::string_view value = edition == "ja" ? "ja" : "en";
  return "Object.defineProperty(window,\"" + std::string(kSystemEditionName) + "\",{value:\"" + std::string(value) +
         "\"});";
}

}  // namespace plinkwell
