// Recipes as JSON text with the record's own field names.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/json/json_reader.h"
#include "engine/patch.h"
#include "engine/result.h"

namespace plinkwell {

/// The recipe format this reader knows. A recipe may declare its format in a `format` member;
/// one without it is format 1, as every recipe written so far is. A newer format is refused
/// rather than read as far as this reader understands it, since it would render differently.
inline constexpr int recipeFormat = 1;

/// Largest recipe text the readers accept.
inline constexpr size_t recipeTextLimit = 1 << 20;
/// Limits a recipe must keep to be rendered from untrusted text.
inline constexpr int recipeMinSamples = 1;
inline constexpr int recipeMaxSamples = 320000;
inline constexpr size_t recipeMaxEvents = 40;
/// Shortest event the readers keep, as a fraction of the sound: `end` is at least
/// `start` + this.
inline constexpr double eventMinSpan = 0.003;

/// Fields in the order kind, voice, pitch, fx, n, events, seed, flavor[, editGainDb];
/// integral numbers are written without a fraction.
nlohmann::ordered_json recipeToJson(const Patch& p);
std::string recipeText(const Patch& p);

/// Reads a recipe from parsed JSON. Every field is checked before use; a failure names the
/// field ("events[2].curve: expected a positive number"). Missing fx keys take the defaults.
/// Numbers are held to the ranges project loading keeps: pitch -30..30; fx to the editor's
/// slider ranges; flavor edge, grit, decay 0..1, ratio 1..4.2, duty 0.1..0.8; events start
/// 0..0.997, end start+0.003..1, from and to -36..40, level 0..1, curve 0.1..4 (a curve that
/// is not positive and a negative start are refused); editGainDb -60..2.63. The length (1 to
/// 320000 samples), the number of events (1 to 40) and the seed are refused outside their
/// ranges, as are unknown purposes and voices, and a `format` other than a whole number from 1
/// to recipeFormat. Every recipe a generator makes reads back unchanged.
/// With `warnings`, what the reader let pass without using it as given is reported there:
/// unknown members ("fx.reverb: unknown member, ignored") and clamped numbers
/// ("pitch: 1e+308 is outside -30 to 30; 30 is used").
Result<Patch> recipeFromJson(const Json& j, ReadWarnings* warnings = nullptr);

/// Parses and reads untrusted text (at most recipeTextLimit bytes, no NUL byte). With
/// `warnings`, members given twice are reported too ("n: given more than once; the last
/// value is used").
Result<Patch> parseRecipe(std::string_view text, ReadWarnings* warnings = nullptr);

/// A JSON number that prints as an integer when it is one.
nlohmann::ordered_json jsonNumber(double v);

}  // namespace plinkwell
