/*
 * Reads studio records, recipes and layer id lists out of JSON and builds fresh values from them.
 * readStudio reads layer by layer; a layer expands compact events when asked and then passes its
 * patch through readRecipe, while compactStudio turns the events of a finished record back into
 * lists. Failures go into the caller's JsonReader and an empty or partial value is returned, so
 * callers must look at failed() before they use a result.
 */
#include "state/packet/studio_record.h"

#include <cmath>

#include "engine/recipes/recipe_json.h"
#include "state/packet/event_form.h"

namespace plinkwell {
namespace {

/// The first `limit` characters (code points) of UTF-8 text.
std::string cutText(const std::string& text, size_t limit) {
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // The cut falls on the first byte of the character after the limit, so no character is split.
    // With limit 2, "aéb" is cut before b and keeps three bytes.
    if (chars++ == limit) return text.substr(0, i);
  }
  return text;
}

double readSetting(JsonReader& r, const Json& object, const std::string& path, const SettingField& field) {
  const double v = r.number(object, path, field.rule);
  // Halves go up: 2.5 gives 3 and -2.5 gives -2.
  return field.rounded ? std::floor(v + 0.5) : v;
}

// The number 1 and the text "true" both give false, without a failure.
bool exactlyTrue(const Json& object, std::string_view key) {
  const Json* v = JsonReader::member(object, key);
  return v && v->is_boolean() && v->get<bool>();
}

/// {role, ordinal} when it names a role by text with an ordinal from 1 to 12, else nothing.
std::optional<Json> readAutoRole(const Json& layer) {
  const Json* role = JsonReader::member(layer, "autoRole");
  if (!role || !role->is_object()) return std::nullopt;
  const Json* key = JsonReader::member(*role, "role");
  const Json* ordinal = JsonReader::member(*role, "ordinal");
  if (!key || !key->is_string() || key->get_ref<const std::string&>().size() > 64) return std::nullopt;
  if (!ordinal || !ordinal->is_number()) return std::nullopt;
  const double o = ordinal->get<double>();
  if (!(o >= 1 && o <= static_cast<double>(studioMaxLayers)) || o != std::floor(o)) return std::nullopt;
  Json out = Json::object();
  out["role"] = *key;
  out["ordinal"] = static_cast<int>(o);
  return out;
}

Json readLayer(JsonReader& r, const Json& layer, const std::string& path, EventForm events) {
  if (!layer.is_object()) {
    r.fail(path, "expected a layer object");
    return {};
  }
  // Built from nothing, so layer members not named below are left out.
  Json out = Json::object();
  const std::string id = r.text(layer, path, "id");
  if (!r.failed() && id.size() > 64) r.fail(fieldPath(path, "id"), "longer than 64 characters");
  out["id"] = id;
  const Json* name = JsonReader::member(layer, "name");
  out["name"] = name && name->is_string() ? cutText(name->get<std::string>(), layerNameLimit) : std::string("Layer");
  const Json* patch = r.object(layer, path, "patch", true);
  if (!patch) return {};
  if (events == EventForm::compact) {
    // The patch is const, so the events are expanded in a copy. This has to precede readRecipe,
    // which is then given full events; events that are not a list go to it untouched.
    Json full = *patch;
    if (const Json* list = JsonReader::member(full, "events"); list && list->is_array()) {
      for (size_t i = 0; i < full["events"].size(); ++i) {
        auto e = expandEvent(full["events"][i]);
        if (!e) {
          r.fail(fieldPath(fieldPath(fieldPath(path, "patch"), "events"), i), e.error());
          return {};
        }
        full["events"][i] = std::move(e).value();
      }
    }
    out["patch"] = readRecipe(r, full, fieldPath(path, "patch"));
  } else {
    out["patch"] = readRecipe(r, *patch, fieldPath(path, "patch"));
  }
  for (const SettingField& f : layerFields) out[std::string(f.rule.name)] = jsonNumber(readSetting(r, layer, path, f));
  for (const char* key : {"mute", "solo", "lock"}) out[key] = exactlyTrue(layer, key);
  if (auto role = readAutoRole(layer)) out["autoRole"] = std::move(*role);
  return out;
}

}  // namespace

Json readRecipe(JsonReader& r, const Json& value, const std::string& path) {
  if (r.failed()) return {};
  auto p = recipeFromJson(value);
  if (!p) {
    // The recipe reader names fields from the recipe's top ("n: ..."), or the recipe itself.
    const std::string& e = p.error();
    // An error "n: too big" at path state.draft is reported at state.draft.n with the text "too
    // big". Without a colon and space the whole error belongs to the path itself.
    const size_t colon = e.find(": ");
    const std::string field = colon == std::string::npos ? std::string() : e.substr(0, colon);
    const std::string what = colon == std::string::npos ? e : e.substr(colon + 2);
    r.fail(field.empty() || field == "recipe" ? path : path + "." + field, what);
    return {};
  }
  return recipeToJson(*p);
}

Json readStudio(JsonReader& r, const Json& value, const std::string& path, EventForm events) {
  if (r.failed()) return {};
  if (!value.is_object()) {
    r.fail(path, "expected a studio object");
    return {};
  }
  Json out = Json::object();
  out["layers"] = Json::array();
  if (const Json* layers = r.list(value, path, "layers", 0, studioMaxLayers, true, "layers")) {
    for (size_t i = 0; i < layers->size() && !r.failed(); ++i)
      out["layers"].push_back(readLayer(r, (*layers)[i], fieldPath(fieldPath(path, "layers"), i), events));
  }
  out["gain"] = jsonNumber(readSetting(r, value, path, studioGainField));
  const Json* format = JsonReader::member(value, "format");
  // Only the exact text "mono" gives mono; a missing, mistyped or unknown format becomes stereo.
  out["format"] = format && format->is_string() && format->get_ref<const std::string&>() == "mono" ? "mono" : "stereo";
  return out;
}

Json compactStudio(const Json& studio) {
  Json out = studio;
  if (!out.is_object() || !out.contains("layers") || !out["layers"].is_array()) return out;
  for (Json& layer : out["layers"]) {
    // Layers and patches of another shape are skipped and stay as they are, since this function
    // has no way to report a failure.
    if (!layer.is_object() || !layer.contains("patch") || !layer["patch"].is_object()) continue;
    Json& patch = layer["patch"];
    if (!patch.contains("events") || !patch["events"].is_array()) continue;
    for (Json& e : patch["events"]) e = compactEvent(e);
  }
  return out;
}

// Ids are checked to be text but not compared with existing layers, and duplicates are kept. After
// a failure the list may hold the ids before the bad one.
Json readLayerIds(JsonReader& r, const Json& value, const std::string& path) {
  Json out = Json::array();
  if (r.failed()) return out;
  if (!value.is_array() || value.size() > studioMaxLayers) {
    r.fail(path, "expected a list of at most 12 layer ids");
    return out;
  }
  for (size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_string()) {
      r.fail(fieldPath(path, i), "expected text");
      return out;
    }
    out.push_back(value[i]);
  }
  return out;
}

}  // namespace plinkwell
