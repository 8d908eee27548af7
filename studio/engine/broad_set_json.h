// The request and the answer of "Generate 3 new sounds" as JSON: the page hands the request
// over with the decks and the rotation it keeps, and takes the set with the decks after it.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/broad_set.h"
#include "engine/json/json_reader.h"
#include "engine/result.h"

namespace plinkwell {

/// Largest request text the maker reads; far above any real one.
inline constexpr size_t broadRequestTextLimit = 1 << 20;

/// Reads the maker's request; the first failure names its field ("seeds: ..."). Keys are
/// only read here: broadSet checks that the purpose, voice and pattern exist.
Result<BroadRequest> broadRequestFromJson(const Json& j);
/// The same from text ("request: not valid JSON", "request: larger than 1 MiB").
Result<BroadRequest> broadRequestFromText(std::string_view text);

nlohmann::ordered_json broadSetToJson(const BroadSet& set);

}  // namespace plinkwell
