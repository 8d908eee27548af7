// Writing the studio as JSON: the project file and the records the page holds.
#include "engine/recipes/recipe_json.h"
#include "layers/js_json.h"
#include "layers/layer_roles.h"
#include "layers/project.h"

namespace plinkwell {

using nlohmann::ordered_json;

// A recipe marked `made` keeps the order recipeToJson gives it. One read from a file is laid out
// again in the order rebuiltRecipe uses.
ordered_json recipeInOrder(const Patch& p, PatchOrder order) {
  ordered_json made = recipeToJson(p);
  if (order == PatchOrder::made) return made;
  ordered_json out = ordered_json::object();
  for (const char* key : {"kind", "voice", "fx", "flavor", "events", "seed", "pitch", "n", "editGainDb"}) {
    auto it = made.find(key);
    // A member that recipeToJson left out, such as editGainDb, is skipped and not written as null.
    if (it != made.end()) out[key] = *it;
  }
  // The reader rebuilds effects in the editor's order.
  if (out.contains("fx")) {
    ordered_json fx = ordered_json::object();
    // The list has to match the fx members that recipeToJson writes. One not named here would be
    // lost, and a name it does not write would come out as null.
    for (const char* key : {"sweep", "attack", "release", "filter", "bits", "drive", "noise", "echo"})
      fx[key] = made["fx"][key];
    out["fx"] = std::move(fx);
  }
  return out;
}

ordered_json layerToJson(const Layer& layer) {
  ordered_json out = ordered_json::object();
  out["id"] = layer.id;
  out["name"] = layer.name;
  out["patch"] = recipeInOrder(layer.patch, layer.order);
  out["offset"] = jsonNumber(layer.offset);
  out["db"] = jsonNumber(layer.db);
  out["pan"] = jsonNumber(layer.pan);
  out["mute"] = layer.mute;
  out["solo"] = layer.solo;
  out["lock"] = layer.lock;
  // The nested pairs become a JSON object. A layer without a role has no autoRole member at all.
  if (layer.autoRole) out["autoRole"] = {{"role", layer.autoRole->role}, {"ordinal", layer.autoRole->ordinal}};
  return out;
}

ordered_json studioToJson(const Studio& studio) {
  ordered_json layers = ordered_json::array();
  for (const Layer& layer : studio.layers) layers.push_back(layerToJson(layer));
  ordered_json out = ordered_json::object();
  out["layers"] = std::move(layers);
  out["gain"] = jsonNumber(studio.gain);
  out["format"] = studio.format;
  return out;
}

// Puts app and version ahead of the studio's members and copies just the three named here, so
// anything else in the record stays out of the file.
std::string projectTextOf(const ordered_json& studio) {
  ordered_json file = ordered_json::object();
  file["app"] = projectApp;
  file["version"] = projectVersion;
  for (const char* key : {"layers", "gain", "format"}) {
    auto it = studio.find(key);
    if (it != studio.end()) file[key] = *it;
  }
  return jsJsonText(file, 2);
}

std::string projectText(const Studio& studio) { return projectTextOf(studioToJson(studio)); }

// The counterpart of retainAutoRole: label plus number, with the number shown from 2 upwards. Role
// tail with ordinal 2 reads "Tail 2" in English and "余韻 2" in Japanese. An unknown role falls back
// to the stored name.
std::string localizedLayerName(const Layer& layer, Lang lang) {
  if (!layer.autoRole) return layer.name;
  const LayerRole* role = findLayerRole(layer.autoRole->role);
  if (!role) return layer.name;
  std::string shown(role->label(lang));
  if (layer.autoRole->ordinal > 1) shown.append(" ").append(std::to_string(layer.autoRole->ordinal));
  return shown;
}

}  // namespace plinkwell
