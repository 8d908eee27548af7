// The one failure answer of the bindings that return JSON text.
#pragma once

#include <string>

namespace plinkwell {

/// {"error": message} as text.
std::string errorText(const std::string& message);

}  // namespace plinkwell
