// JSON forms of the records that only the page exchanges with the core.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/broad_set.h"
#include "engine/json/json_reader.h"
#include "engine/result.h"

namespace plinkwell {

/// Reads the maker's request; the first failure names its field ("seeds: ...").
Result<BroadRequest> broadRequestFromJson(const Json& j);
nlohmann::ordered_json broadSetToJson(const BroadSet& set);

/// {"error": message} as text.
std::string errorText(const std::string& message);

}  // namespace plinkwell
