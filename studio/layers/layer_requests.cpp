/*
 * Reads the JSON texts through parseJsonText, under the project's depth limit. Both studio readers
 * share parsedStudio, which checks the size before parsing; one converts the result to a Studio,
 * the other hands it back as parsed. Text that fails to parse gives no words, a failed Result or
 * nullopt.
 */
#include "layers/layer_requests.h"

#include <cmath>

#include "engine/numbers.h"
#include "layers/project.h"

namespace plinkwell {

FreshWords::FreshWords(std::string_view text) {
  std::string error;
  const Json j = parseJsonText(text, projectDepthLimit, error);
  if (!j.is_array()) return;
  for (const Json& w : j)
    if (w.is_number() && std::isfinite(w.get<double>())) words_.push_back(bits32(w.get<double>()));
}

WordSource FreshWords::source() {
  // The closure points at this object, so the FreshWords must stay in place while the source is in
  // use. Two sources from one object continue the same sequence.
  return [this]() -> uint32_t {
    if (next_ < words_.size()) return words_[next_++];
    exhausted_ = true;
    return 0;
  };
}

namespace {

Result<Json> parsedStudio(std::string_view text) {
  if (text.size() > projectSizeLimit) return Result<Json>::failure("studio: larger than 8 MiB");
  std::string error;
  Json j = parseJsonText(text, projectDepthLimit, error);
  if (j.is_discarded()) return Result<Json>::failure("studio: " + error);
  return j;
}

}  // namespace

Result<Studio> studioFromText(std::string_view text) {
  const auto j = parsedStudio(text);
  if (!j) return Result<Studio>::failure(j.error());
  return studioFromJson(*j);
}

Result<Json> studioRecordFromText(std::string_view text) {
  auto j = parsedStudio(text);
  if (j && !j->is_object()) return Result<Json>::failure("studio: expected a JSON object");
  return j;
}

std::optional<Layer> namedLayerFromText(std::string_view text) {
  std::string error;
  const Json j = parseJsonText(text, projectDepthLimit, error);
  if (!j.is_object()) return std::nullopt;
  Layer layer;
  if (const Json* name = JsonReader::member(j, "name"); name && name->is_string())
    layer.name = name->get<std::string>();
  if (const Json* role = JsonReader::member(j, "autoRole")) {
    const Json* key = JsonReader::member(*role, "role");
    const Json* ordinal = JsonReader::member(*role, "ordinal");
    // Clamped before the cast, because converting an out-of-range double to int is undefined: 250
    // becomes 99.
    if (key && key->is_string() && ordinal && ordinal->is_number())
      layer.autoRole = AutoRole{key->get<std::string>(), static_cast<int>(clamp(ordinal->get<double>(), 0, 99))};
  }
  return layer;
}

}  // namespace plinkwell
