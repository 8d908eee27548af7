// The project file: the editable layer arrangement as JSON ("vq-retro-project.json").
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/json/json_reader.h"
#include "engine/label.h"
#include "engine/result.h"
#include "layers/layer.h"

namespace plinkwell {

inline constexpr std::string_view projectApp = "vq-plinkwell";
inline constexpr int projectVersion = 1;
inline constexpr size_t projectSizeLimit = 8 * 1024 * 1024;
/// A project nests six levels deep (file, layers, layer, patch, events, event); anything far
/// deeper is refused while parsing, before it costs memory or stack.
inline constexpr int projectDepthLimit = 32;
inline constexpr std::string_view projectFileName = "vq-retro-project.json";

/// Why a file was refused: the edition's reason, and for a refused layer the first field that
/// failed (for diagnostics; the studio shows only the reason).
struct ProjectRefusal {
  std::string message;
  std::string field;
};

/// A new studio from a parsed project file, or the refusal. Every layer gets a fresh id from
/// `words`; names that are not text become the edition's "Layer". With `warnings`, an opened
/// file's members that were dropped (unknown members, event voices that are not voice keys,
/// automatic roles that do not fit the name, a format other than "stereo" or "mono") and its
/// numbers that were clamped are said there, each with its path.
Result<Studio> validateProject(const Json& file, Lang lang, const WordSource& words, ProjectRefusal* refusal = nullptr,
                               ReadWarnings* warnings = nullptr);

/// The same from the file's bytes: refuses files over 8 MiB, nested too deeply or not JSON
/// (with the JSON reader's message) before validating. Warnings add members given twice.
Result<Studio> readProject(std::string_view text, Lang lang, const WordSource& words, ProjectRefusal* refusal = nullptr,
                           ReadWarnings* warnings = nullptr);

/// Parses JSON text without exceptions, refusing nesting deeper than `depthLimit`; numbers too
/// large for a double read as null, as JSON.parse's Infinity is no finite number either.
/// On failure `error` holds the reader's message and `tooDeep` tells a depth refusal apart.
/// Members keep their order in the text.
Json parseJsonText(std::string_view text, int depthLimit, std::string& error, bool* tooDeep = nullptr);

/// The studio record as JSON, members in stored order (each recipe in its own order).
nlohmann::ordered_json studioToJson(const Studio& studio);
nlohmann::ordered_json layerToJson(const Layer& layer);
nlohmann::ordered_json recipeInOrder(const Patch& p, PatchOrder order);

/// The file text of a studio record given as JSON: {app, version, layers, gain, format} with
/// two-space indentation, members of the layers as given.
std::string projectTextOf(const nlohmann::ordered_json& studio);
/// The file text "Save layer arrangement" writes.
std::string projectText(const Studio& studio);

/// A studio record as the page holds it (JSON of studioToJson's shape). Recipes are read with
/// the recipe reader's limits; a failure names its field ("layers[2].patch.n: ...").
Result<Studio> studioFromJson(const Json& j);

/// The shown name: the role's label in `lang` (with " " + ordinal above 1) while the layer has
/// a known automatic role, else its name.
std::string localizedLayerName(const Layer& layer, Lang lang);

/// The automatic role an opened layer keeps: only a known role with an integer ordinal 1..12
/// whose label (in either edition), followed by " " + ordinal above 1, equals the stored name.
std::optional<AutoRole> retainAutoRole(const Json& autoRole, const Json& name);

}  // namespace plinkwell
