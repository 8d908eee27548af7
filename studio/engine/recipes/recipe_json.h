// Recipes as JSON text with the record's own field names.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/patch.h"
#include "engine/result.h"

namespace plinkwell {

/// Largest recipe text the readers accept.
inline constexpr size_t recipeTextLimit = 1 << 20;
/// Limits a recipe must keep to be rendered from untrusted text.
inline constexpr int recipeMinSamples = 1;
inline constexpr int recipeMaxSamples = 320000;
inline constexpr size_t recipeMaxEvents = 40;

/// Fields in the order kind, voice, pitch, fx, n, events, seed, flavor[, editGainDb];
/// integral numbers are written without a fraction.
nlohmann::ordered_json recipeToJson(const Patch& p);
std::string recipeText(const Patch& p);

/// Reads a recipe from parsed JSON. Every field is checked before use; a failure names the
/// field ("events[2].curve: expected a positive number"). Missing fx keys take the defaults.
Result<Patch> recipeFromJson(const nlohmann::json& j);

/// Parses and reads untrusted text (at most recipeTextLimit bytes).
Result<Patch> parseRecipe(std::string_view text);

/// A JSON number that prints as an integer when it is one.
nlohmann::ordered_json jsonNumber(double v);

}  // namespace plinkwell
