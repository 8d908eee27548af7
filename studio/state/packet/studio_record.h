// Reading the layer studio's records out of untrusted JSON with the ranges a project file is
// read with: layers at most 12, each recipe through the recipe reader, offsets, gains and
// pans clamped, switches true only when exactly true.
#pragma once

#include <string_view>

#include "engine/json/json_reader.h"

namespace plinkwell {

/// Most layers a studio holds.
inline constexpr size_t studioMaxLayers = 12;
/// Longest layer name kept, in characters.
inline constexpr size_t layerNameLimit = 48;

/// One number field of a layer or of the studio: its member name and reading rule.
struct SettingField {
  NumberRule rule;
  bool rounded = false;  ///< rounded after clamping (whole milliseconds)
};

/// offset, db, pan of a layer, in written order.
extern const SettingField layerFields[3];
/// gain of the studio.
extern const SettingField studioGainField;
/// gainDb of mix M: the final gain's bounds.
extern const SettingField mixGainField;

/// How a recipe's events arrive: full objects, or the compact lists of kept arrangements.
enum class EventForm { full, compact };

/// The studio record {layers, gain, format} at `path`, rebuilt: each layer as {id, name,
/// patch, offset, db, pan, mute, solo, lock[, autoRole]}. A failure goes to `r`.
Json readStudio(JsonReader& r, const Json& value, const std::string& path, EventForm events);

/// A recipe through the recipe reader; a failure goes to `r` as "path.field: ...".
Json readRecipe(JsonReader& r, const Json& value, const std::string& path);

/// The studio record with the events of every layer in compact form.
Json compactStudio(const Json& studio);

/// A list of layer ids (the design group) at most 12 long.
Json readLayerIds(JsonReader& r, const Json& value, const std::string& path);

}  // namespace plinkwell
