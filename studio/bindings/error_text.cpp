/*
 * Builds the failure text; invalid UTF-8 in the message is replaced, not thrown on.
 */
#include "error_text.h"

#include <nlohmann/json.hpp>

namespace plinkwell {

std::string errorText(const std::string& message) {
  nlohmann::ordered_json j;
  j["error"] = message;
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace plinkwell
