// Opening a project file: every member checked before use, clamped to the loading ranges, and
// each recipe rebuilt member by member before the recipe reader turns it into a `patch`.
#include <cmath>
#include <optional>

#include "engine/classic_patch.h"
#include "engine/kinds.h"
#include "engine/numbers.h"
#include "engine/recipes/recipe_json.h"
#include "engine/synth.h"
#include "engine/voices.h"
#include "layers/layer_messages.h"
#include "layers/layer_roles.h"
#include "layers/project.h"
#include "layers/project_fields.h"

namespace plinkwell {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

/// The member `key` of an object, or nullptr (also when `obj` is no object).
const json* member(const json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

/// A finite number, or nothing: absent, text (even "100"), null and overflow all count as missing.
std::optional<double> finite(const json* v) {
  if (!v || !v->is_number()) return std::nullopt;
  const double d = v->get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

double ruled(const json& obj, const LayerNumberRule& rule) {
  const auto v = finite(member(obj, rule.name));
  if (!v) return rule.fallback;
  const double held = clamp(*v, rule.lo, rule.hi);
  return rule.rounded ? roundHalfUp(held) : held;
}

bool exactlyTrue(const json& obj, const char* key) {
  const json* v = member(obj, key);
  return v && v->is_boolean() && v->get<bool>();
}

/// Why a layer's recipe cannot be opened, as a field path; empty when it can.
std::string layerFault(const json& layer) {
  const json* p = member(layer, "patch");
  if (!p || !p->is_object()) return "patch";
  const json* kind = member(*p, "kind");
  if (!kind || !kind->is_string() || !findKind(kind->get_ref<const std::string&>())) return "patch.kind";
  const json* voice = member(*p, "voice");
  if (!voice || !voice->is_string() || voiceIndex(voice->get_ref<const std::string&>()) < 0) return "patch.voice";
  const json* events = member(*p, "events");
  if (!events || !events->is_array() || events->empty() || events->size() > 16) return "patch.events";
  for (size_t i = 0; i < events->size(); ++i)
    if (!(*events)[i].is_object()) return "patch.events[" + std::to_string(i) + "]";
  if (!finite(member(*p, "n"))) return "patch.n";
  if (!finite(member(*p, "seed"))) return "patch.seed";
  return {};
}

template <class Record>
ordered_json clampedRecord(const json* given, std::span<const ClampedField<Record>> fields, const Record& reference) {
  ordered_json out = ordered_json::object();
  for (const auto& f : fields) {
    const auto v = given ? finite(member(*given, f.name)) : std::nullopt;
    out[f.name] = jsonNumber(v ? clamp(*v, f.lo, f.hi) : reference.*f.member);
  }
  return out;
}

ordered_json rebuiltEvent(const json& given) {
  ordered_json out = ordered_json::object();
  double start = 0;
  for (const EventField& f : projectEventFields()) {
    const auto v = finite(member(given, f.name));
    const double lo = f.member == &Event::end ? start + projectEventGap : f.lo;
    const double value = v ? clamp(*v, lo, f.hi) : f.fallback;
    if (f.member == &Event::start) start = value;
    out[f.name] = jsonNumber(value);
  }
  const json* voice = member(given, "voice");
  if (voice && voice->is_string() && voiceIndex(voice->get_ref<const std::string&>()) >= 0) out["voice"] = *voice;
  return out;
}

/// The recipe members in reading order: kind, voice, fx, flavor, events, seed, pitch, n and,
/// when not 0, editGainDb.
ordered_json rebuiltRecipe(const json& p) {
  const std::string& kind = member(p, "kind")->get_ref<const std::string&>();
  const std::string& voice = member(p, "voice")->get_ref<const std::string&>();
  const uint32_t seed = bits32(*finite(member(p, "seed")));
  const Patch reference = patch(kind, voice, 0, 100, seed);

  ordered_json out = ordered_json::object();
  out["kind"] = kind;
  out["voice"] = voice;
  out["fx"] = clampedRecord(member(p, "fx"), projectFxFields(), reference.fx);
  out["flavor"] = clampedRecord(member(p, "flavor"), projectFlavorFields(), reference.flavor);
  ordered_json events = ordered_json::array();
  for (const json& e : *member(p, "events")) events.push_back(rebuiltEvent(e));
  out["events"] = std::move(events);
  out["seed"] = seed;
  out["pitch"] = jsonNumber(ruled(p, projectPitch));
  const auto n = finite(member(p, "n"));
  out["n"] = jsonNumber(n ? roundHalfUp(clamp(*n, projectSamples.lo, projectSamples.hi)) : reference.n);
  if (const auto gain = finite(member(p, "editGainDb"))) {
    const double held = clamp(*gain, projectEditGainMin, editorGainMax);
    if (held != 0) out["editGainDb"] = jsonNumber(held);
  }
  return out;
}

Result<Studio> refuse(const Label& message, Lang lang, const std::string& field, ProjectRefusal* refusal) {
  if (refusal) *refusal = {std::string(message(lang)), field};
  return Result<Studio>::failure(std::string(message(lang)));
}

}  // namespace

std::optional<AutoRole> retainAutoRole(const json& autoRole, const json& name) {
  const json* role = member(autoRole, "role");
  const auto ordinal = finite(member(autoRole, "ordinal"));
  if (!role || !role->is_string() || !ordinal || !name.is_string()) return std::nullopt;
  const LayerRole* known = findLayerRole(role->get_ref<const std::string&>());
  if (!known || *ordinal != std::floor(*ordinal) || *ordinal < 1 || *ordinal > 12) return std::nullopt;
  const int k = static_cast<int>(*ordinal);
  std::string suffix;
  if (k > 1) suffix.append(" ").append(std::to_string(k));
  const std::string& given = name.get_ref<const std::string&>();
  for (Lang lang : {Lang::en, Lang::ja})
    if (given == std::string(known->label(lang)) + suffix) return AutoRole{std::string(known->key), k};
  return std::nullopt;
}

Result<Studio> validateProject(const json& file, Lang lang, const WordSource& words, ProjectRefusal* refusal) {
  const json* app = member(file, "app");
  const json* version = member(file, "version");
  const json* layers = member(file, "layers");
  if (!app || !app->is_string() || app->get_ref<const std::string&>() != projectApp)
    return refuse(layerMessages::unsupported, lang, "app", refusal);
  if (!version || !version->is_number() || version->get<double>() != projectVersion)
    return refuse(layerMessages::unsupported, lang, "version", refusal);
  if (!layers || !layers->is_array() || layers->size() > maxLayers)
    return refuse(layerMessages::unsupported, lang, "layers", refusal);

  Studio studio;
  for (size_t i = 0; i < layers->size(); ++i) {
    const json& given = (*layers)[i];
    const std::string at = "layers[" + std::to_string(i) + "]";
    if (const std::string fault = layerFault(given); !fault.empty())
      return refuse(layerMessages::invalidLayer, lang, at + "." + fault, refusal);
    const json& p = *member(given, "patch");
    auto recipe = recipeFromJson(rebuiltRecipe(p));
    if (!recipe) return refuse(layerMessages::invalidLayer, lang, at + ".patch: " + recipe.error(), refusal);
    if (member(p, "match")) return refuse(layerMessages::resynthesis, lang, at + ".patch.match", refusal);

    const json* name = member(given, "name");
    std::string shown = name && name->is_string() ? cutUtf16(name->get_ref<const std::string&>(), layerNameLimit)
                                                  : std::string(layerMessages::defaultLayerName(lang));
    Layer layer = makeLayer(*recipe, std::move(shown), words);
    layer.order = PatchOrder::read;
    layer.offset = ruled(given, projectOffset);
    layer.db = ruled(given, projectDb);
    layer.pan = ruled(given, projectPan);
    layer.mute = exactlyTrue(given, "mute");
    layer.solo = exactlyTrue(given, "solo");
    layer.lock = exactlyTrue(given, "lock");
    if (const json* role = member(given, "autoRole"); role && name) layer.autoRole = retainAutoRole(*role, *name);
    studio.layers.push_back(std::move(layer));
  }
  studio.gain = ruled(file, projectGain);
  const json* format = member(file, "format");
  studio.format = format && format->is_string() && format->get_ref<const std::string&>() == "mono" ? "mono" : "stereo";
  return studio;
}

Result<Studio> readProject(std::string_view text, Lang lang, const WordSource& words, ProjectRefusal* refusal) {
  if (text.size() > projectSizeLimit) return refuse(layerMessages::tooLarge, lang, "", refusal);
  std::string error;
  bool tooDeep = false;
  const json file = parseJsonText(text, projectDepthLimit, error, &tooDeep);
  if (tooDeep) return refuse(layerMessages::tooDeep, lang, "", refusal);
  if (file.is_discarded()) {
    if (refusal) *refusal = {error, ""};
    return Result<Studio>::failure(error);
  }
  return validateProject(file, lang, words, refusal);
}

}  // namespace plinkwell
