// Reading a studio record the page hands over (the live studio, a kept arrangement, mix M).
#include <cmath>

#include "engine/recipes/recipe_json.h"
#include "layers/project.h"

namespace plinkwell {
namespace {

using json = Json;

// Reads members without stopping at a failure: it notes the error, hands back a fallback and lets
// the caller go on, so that one test of failed() covers many reads.
struct FieldReader {
  std::string error;
  bool failed() const { return !error.empty(); }
  void fail(const std::string& field, const std::string& what) {
    // The first error is kept and later ones are dropped, so the message names the earliest field
    // that failed.
    if (error.empty()) error = field + ": " + what;
  }
  double number(const json& obj, const char* key, double fallback, const std::string& at) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    // The type is tested first because get<double>() throws on text or null. An absent number is
    // no error, unlike a mistyped one.
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
      fail(at + "." + key, "expected a finite number");
      return fallback;
    }
    return it->get<double>();
  }
  bool flag(const json& obj, const char* key, const std::string& at) {
    auto it = obj.find(key);
    if (it == obj.end()) return false;
    if (!it->is_boolean()) {
      fail(at + "." + key, "expected true or false");
      return false;
    }
    return it->get<bool>();
  }
  std::string text(const json& obj, const char* key, const std::string& at) {
    auto it = obj.find(key);
    // An absent text is an error here, since the id and the name have no fallback.
    if (it == obj.end() || !it->is_string()) {
      fail(at + "." + key, "expected text");
      return {};
    }
    return it->get<std::string>();
  }
};

}  // namespace

// Stricter than opening a project file: a mistyped number or switch fails the whole record, and
// finite layer numbers are taken without clamping. The ids are kept as given.
Result<Studio> studioFromJson(const json& j) {
  using R = Result<Studio>;
  if (!j.is_object()) return R::failure("studio: expected an object");
  auto layers = j.find("layers");
  if (layers == j.end() || !layers->is_array()) return R::failure("layers: expected a list");
  if (layers->size() > maxLayers) return R::failure("layers: at most 12");
  FieldReader r;
  Studio studio;
  // A failed field ends the loop after its layer. The error itself is returned at the bottom, once
  // the studio's own members have been read.
  for (size_t i = 0; i < layers->size() && !r.failed(); ++i) {
    const json& given = (*layers)[i];
    const std::string at = "layers[" + std::to_string(i) + "]";
    if (!given.is_object()) return R::failure(at + ": expected an object");
    Layer layer;
    layer.id = r.text(given, "id", at);
    layer.name = r.text(given, "name", at);
    auto p = given.find("patch");
    if (p == given.end()) return R::failure(at + ".patch: missing");
    auto recipe = recipeFromJson(*p);
    // A recipe failure returns at once, ahead of any field error noted for this layer. With a bad
    // n and a bad pan, the message names n.
    if (!recipe) return R::failure(at + ".patch." + recipe.error());
    layer.patch = std::move(recipe).value();
    layer.offset = r.number(given, "offset", 0, at);
    layer.db = r.number(given, "db", -6, at);
    layer.pan = r.number(given, "pan", 0, at);
    layer.mute = r.flag(given, "mute", at);
    layer.solo = r.flag(given, "solo", at);
    layer.lock = r.flag(given, "lock", at);
    auto role = given.find("autoRole");
    if (role != given.end() && role->is_object()) {
      const std::string key = r.text(*role, "role", at + ".autoRole");
      const double ordinal = r.number(*role, "ordinal", 1, at + ".autoRole");
      // Floored and held between 0 and 99 before the cast, since converting a double beyond the
      // int range is undefined: 2.7 becomes 2 and 250 becomes 99. The key is not checked here, and
      // localizedLayerName copes with an unknown one.
      if (!r.failed())
        layer.autoRole = AutoRole{key, static_cast<int>(std::fmin(std::fmax(std::floor(ordinal), 0), 99))};
    }
    studio.layers.push_back(std::move(layer));
  }
  studio.gain = r.number(j, "gain", 0, "studio");
  auto format = j.find("format");
  studio.format = format != j.end() && format->is_string() && *format == "mono" ? "mono" : "stereo";
  if (r.failed()) return R::failure(r.error);
  return studio;
}

}  // namespace plinkwell
