// Opening a project file: every member checked before use, clamped to the loading ranges, and
// each recipe rebuilt member by member before the recipe reader turns it into a `patch`.
#include <cmath>
#include <optional>
#include <span>

#include "engine/classic_patch.h"
#include "engine/json/duplicate_members.h"
#include "engine/json/json_reader.h"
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

/// true only for the JSON value true: "true", 1 and null leave the switch off.
bool exactlyTrue(const Json& obj, const char* key) {
  const Json* v = JsonReader::member(obj, key);
  return v && v->is_boolean() && v->get<bool>();
}

/// A number the recipe cannot do without: present and finite, any value (the recipe reader
/// judges its range).
constexpr NumberRule requiredNumber(std::string_view name) { return {.name = name}; }

/// Why a layer's recipe cannot be opened goes to `r`, named by its path ("layers[1].patch.kind").
void checkLayer(JsonReader& r, const Json& layer, const std::string& at) {
  // rebuiltRecipe dereferences kind, voice, seed and events without testing them and relies on the
  // checks made here. Loosening one of them needs a matching test there.
  if (!layer.is_object()) return r.fail(fieldPath(at, "patch"), "missing");
  const Json* p = r.object(layer, at, "patch", true);
  if (!p) return;
  const std::string path = fieldPath(at, "patch");
  const Json* kind = JsonReader::member(*p, "kind");
  if (!kind || !kind->is_string() || !findKind(kind->get_ref<const std::string&>()))
    return r.fail(fieldPath(path, "kind"), "expected a known purpose");
  const Json* voice = JsonReader::member(*p, "voice");
  if (!voice || !voice->is_string() || voiceIndex(voice->get_ref<const std::string&>()) < 0)
    return r.fail(fieldPath(path, "voice"), "expected a known voice");
  const Json* events = r.list(*p, path, "events", 1, projectEventsMax, true, "events");
  if (!events) return;
  for (size_t i = 0; i < events->size(); ++i)
    if (!(*events)[i].is_object()) return r.fail(fieldPath(fieldPath(path, "events"), i), "expected an object");
  // Only presence and finiteness matter here. A count of 100 passes and is raised to 480 in
  // rebuiltRecipe.
  r.number(*p, path, requiredNumber("n"));
  r.number(*p, path, requiredNumber("seed"));
}

template <class Record>
std::vector<std::string_view> namesOf(std::span<const ProjectField<Record>> fields) {
  std::vector<std::string_view> names;
  for (const auto& f : fields) names.push_back(f.rule.name);
  return names;
}

/// Each member by its field's rule; a missing one is the reference recipe's.
template <class Record>
Json clampedRecord(JsonReader& r, const Json* given, const std::string& path,
                   std::span<const ProjectField<Record>> fields, const Record& reference) {
  // The output is built from the field table alone, so a member the table does not list cannot
  // reach the recipe reader. When the whole record is absent, `given` is null and the empty object
  // stands in, which makes every field take its reference value.
  Json out = Json::object();
  const Json none = Json::object();
  for (const auto& f : fields)
    out[std::string(f.rule.name)] = jsonNumber(r.number(given ? *given : none, path, f.rule, reference.*f.member));
  if (given && r.warnings) noteUnknownMembers(*given, path, namesOf(fields), *r.warnings);
  return out;
}

Json rebuiltEvent(JsonReader& r, const Json& given, const std::string& path) {
  Json out = Json::object();
  // Holds the event's start once it has been read, for the lower bound of its end. This works only
  // while the table lists start before end; otherwise the bound would be taken from 0. With a
  // start of 0.5, an end of 0.2 is raised to 0.503.
  double start = 0;
  for (const ProjectField<Event>& f : projectEventFields()) {
    NumberRule rule = f.rule;
    if (f.member == &Event::end) rule.lo = start + projectEventGap;
    const double value = r.number(given, path, rule);
    if (f.member == &Event::start) start = value;
    out[std::string(rule.name)] = jsonNumber(value);
  }
  // An unknown voice on an event is dropped and the event kept, whereas checkLayer refuses the
  // layer when the recipe's own voice is unknown.
  const Json* voice = JsonReader::member(given, "voice");
  if (voice && voice->is_string() && voiceIndex(voice->get_ref<const std::string&>()) >= 0)
    out["voice"] = *voice;
  else if (voice && r.warnings)
    r.warnings->push_back(fieldPath(path, "voice") + ": not a known voice, ignored");
  if (r.warnings) {
    std::vector<std::string_view> known = namesOf(projectEventFields());
    // The voice is not a number and so not in the field table; without this entry each event that
    // has one would be warned about.
    known.push_back("voice");
    noteUnknownMembers(given, path, known, *r.warnings);
  }
  return out;
}

// These lists serve the unknown-member warnings and do not decide what is read. A member the
// reader starts to use must be added here as well, or files that have it are warned about.
constexpr std::string_view fileMembers[] = {"app", "version", "layers", "gain", "format"};
// `id` is listed although its value is not used, so a file that carries ids opens without a
// warning about them.
constexpr std::string_view layerMembers[] = {"id",  "name", "patch", "offset", "db",
                                             "pan", "mute", "solo",  "lock",   "autoRole"};
constexpr std::string_view recipeMembers[] = {"kind",   "voice", "pitch",  "fx",        "n",
                                              "events", "seed",  "flavor", "editGainDb"};

/// The recipe members in reading order: kind, voice, fx, flavor, events, seed, pitch, n and,
/// when not 0, editGainDb. The numbers' rules only clamp or fall back, so nothing here fails.
/// With `warnings`, what is dropped or clamped is said there under the recipe's `path`.
Json rebuiltRecipe(const Json& p, const std::string& path, ReadWarnings* warnings) {
  JsonReader r;
  r.warnings = warnings;
  if (warnings) noteUnknownMembers(p, path, recipeMembers, *warnings);
  // These references point into `p`, and the dereferences need a recipe that has passed
  // checkLayer.
  const std::string& kind = JsonReader::member(p, "kind")->get_ref<const std::string&>();
  const std::string& voice = JsonReader::member(p, "voice")->get_ref<const std::string&>();
  const uint32_t seed = bits32(JsonReader::member(p, "seed")->get<double>());
  // Built from the file's own kind, voice and seed, so that missing effects, timbre numbers and
  // the sample count are filled from a matching recipe. Pitch and the event numbers take their
  // rules' fallbacks instead.
  const Patch reference = patch(kind, voice, 0, 100, seed);

  Json out = Json::object();
  out["kind"] = kind;
  out["voice"] = voice;
  out["fx"] = clampedRecord(r, JsonReader::member(p, "fx"), fieldPath(path, "fx"), projectFxFields(), reference.fx);
  out["flavor"] = clampedRecord(r, JsonReader::member(p, "flavor"), fieldPath(path, "flavor"), projectFlavorFields(),
                                reference.flavor);
  Json events = Json::array();
  const Json& given = *JsonReader::member(p, "events");
  for (size_t i = 0; i < given.size(); ++i)
    events.push_back(rebuiltEvent(r, given[i], fieldPath(fieldPath(path, "events"), i)));
  out["events"] = std::move(events);
  out["seed"] = seed;
  out["pitch"] = jsonNumber(r.number(p, path, projectPitch));
  // Both bounds are whole, so rounding after the clamp cannot leave the range: 200.7 becomes 480
  // and 1000.5 becomes 1001.
  out["n"] = jsonNumber(roundHalfUp(r.number(p, path, projectSamples, reference.n)));
  const NumberRule editGain{.name = "editGainDb",
                            .lo = projectEditGainMin,
                            .hi = editorGainMax,
                            .absent = Absent::fallback,
                            .mistyped = Mistyped::asAbsent};
  // A stored 0 is treated like a missing gain and leaves no member behind, while -75 is held to
  // -60 and written.
  if (const double held = r.number(p, path, editGain); held != 0) out["editGainDb"] = jsonNumber(held);
  return out;
}

// The reason goes out twice, in the Result and in `refusal`, but the field goes only into
// `refusal`. A caller that passes none cannot tell which member failed.
Result<Studio> refuse(const Label& message, Lang lang, const std::string& field, ProjectRefusal* refusal) {
  if (refusal) *refusal = {std::string(message(lang)), field};
  return Result<Studio>::failure(std::string(message(lang)));
}

}  // namespace

// The stored role is believed only if the name proves it. Ordinal 2 needs the label followed by "
// 2", and ordinal 1 needs the bare label, so a label followed by " 1" does not match. A layer that
// was renamed therefore loses its role and goes on showing its own name.
std::optional<AutoRole> retainAutoRole(const Json& autoRole, const Json& name) {
  const Json* role = JsonReader::member(autoRole, "role");
  JsonReader r;
  // The rule is unbounded so that an ordinal of 13 arrives as 13 and is rejected below, not
  // clamped into range. NAN marks a missing or mistyped one.
  const double ordinal = r.number(autoRole, "", loadingRule("ordinal", -unbounded, unbounded, NAN));
  if (!role || !role->is_string() || std::isnan(ordinal) || !name.is_string()) return std::nullopt;
  const LayerRole* known = findLayerRole(role->get_ref<const std::string&>());
  // The range is settled before the cast to int below, and the floor comparison rejects fractions
  // such as 2.5.
  if (!known || ordinal != std::floor(ordinal) || ordinal < 1 || ordinal > 12) return std::nullopt;
  const int k = static_cast<int>(ordinal);
  std::string suffix;
  if (k > 1) suffix.append(" ").append(std::to_string(k));
  const std::string& given = name.get_ref<const std::string&>();
  // Both languages are tried, whatever edition is opening the file, so a project saved under the
  // other edition's labels keeps its roles.
  for (Lang lang : {Lang::en, Lang::ja})
    if (given == std::string(known->label(lang)) + suffix) return AutoRole{std::string(known->key), k};
  return std::nullopt;
}

Result<Studio> validateProject(const Json& file, Lang lang, const WordSource& words, ProjectRefusal* refusal,
                               ReadWarnings* warnings) {
  const Json* app = JsonReader::member(file, "app");
  const Json* version = JsonReader::member(file, "version");
  const Json* layers = JsonReader::member(file, "layers");
  if (!app || !app->is_string() || app->get_ref<const std::string&>() != projectApp)
    return refuse(layerMessages::unsupported, lang, "app", refusal);
  // Compared as a double, so 1.0 is accepted as well as 1.
  if (!version || !version->is_number() || version->get<double>() != projectVersion)
    return refuse(layerMessages::unsupported, lang, "version", refusal);
  // Too many layers refuse the whole file; none are cut off. An empty array is accepted and opens
  // as a studio without layers.
  if (!layers || !layers->is_array() || layers->size() > maxLayers)
    return refuse(layerMessages::unsupported, lang, "layers", refusal);

  Studio studio;
  JsonReader r;
  ReadWarnings found;  // said only when the whole file opens
  if (warnings) {
    // Set only when warnings were asked for, so a null r.warnings also tells the helpers to stay
    // silent.
    r.warnings = &found;
    noteUnknownMembers(file, "", fileMembers, found);
  }
  for (size_t i = 0; i < layers->size(); ++i) {
    const Json& given = (*layers)[i];
    const std::string at = fieldPath("layers", i);
    checkLayer(r, given, at);
    // The reader is shared by all layers, but the number rules used further down fall back and do
    // not fail. A failure seen here therefore belongs to the current layer.
    if (r.failed()) return refuse(layerMessages::invalidLayer, lang, r.error()->path, refusal);
    const Json& p = *JsonReader::member(given, "patch");
    if (warnings) noteUnknownMembers(given, at, layerMembers, found);
    // The recipe reader sees the rebuilt recipe, not the file's own. Its refusal is reported as
    // invalid layer data, with its message carried in the field.
    auto recipe = recipeFromJson(rebuiltRecipe(p, fieldPath(at, "patch"), r.warnings));
    if (!recipe) return refuse(layerMessages::invalidLayer, lang, at + ".patch: " + recipe.error(), refusal);
    // Looked up in the file's recipe, because rebuilding has already dropped the member. Coming
    // after the recipe check, it is reached only by layers that are otherwise valid.
    if (JsonReader::member(p, "match")) return refuse(layerMessages::resynthesis, lang, at + ".patch.match", refusal);

    const Json* name = JsonReader::member(given, "name");
    std::string shown = name && name->is_string() ? cutUtf16(name->get_ref<const std::string&>(), layerNameLimit)
                                                  : std::string(layerMessages::defaultLayerName(lang));
    // Ids are drawn layer by layer, so when a later layer is refused, words for the earlier ones
    // have already been used.
    Layer layer = makeLayer(*recipe, std::move(shown), words);
    layer.order = PatchOrder::read;
    layer.offset = roundHalfUp(r.number(given, at, projectOffset));
    layer.db = r.number(given, at, projectDb);
    layer.pan = r.number(given, at, projectPan);
    layer.mute = exactlyTrue(given, "mute");
    layer.solo = exactlyTrue(given, "solo");
    layer.lock = exactlyTrue(given, "lock");
    if (const Json* role = JsonReader::member(given, "autoRole")) {
      // Compared with the name as stored in the file, not with `shown`. A layer without a name
      // keeps no role, even though it has been given the default name.
      if (name) layer.autoRole = retainAutoRole(*role, *name);
      if (!layer.autoRole && warnings) found.push_back(fieldPath(at, "autoRole") + ": does not fit the name, ignored");
    }
    studio.layers.push_back(std::move(layer));
  }
  studio.gain = r.number(file, "", projectGain);
  const Json* format = JsonReader::member(file, "format");
  studio.format = format && format->is_string() && format->get_ref<const std::string&>() == "mono" ? "mono" : "stereo";
  // A missing format becomes stereo without a warning; only one that is present and unusable is
  // mentioned.
  if (warnings && format && !(format->is_string() && (*format == "mono" || *format == "stereo")))
    found.push_back("format: neither \"stereo\" nor \"mono\"; \"stereo\" is used");
  if (warnings) warnings->insert(warnings->end(), found.begin(), found.end());
  return studio;
}

Result<Studio> readProject(std::string_view text, Lang lang, const WordSource& words, ProjectRefusal* refusal,
                           ReadWarnings* warnings) {
  if (text.size() > projectSizeLimit) return refuse(layerMessages::tooLarge, lang, "", refusal);
  std::string error;
  bool tooDeep = false;
  const Json file = parseJsonText(text, projectDepthLimit, error, &tooDeep);
  // Must come before the discarded test: a depth refusal also returns a discarded value and would
  // otherwise be shown with the reader's raw message.
  if (tooDeep) return refuse(layerMessages::tooDeep, lang, "", refusal);
  if (file.is_discarded()) {
    // The parser's message is not a Label, so it is passed on as it is, whatever `lang` says.
    if (refusal) *refusal = {error, ""};
    return Result<Studio>::failure(error);
  }
  ReadWarnings found;
  // Collected apart so that the warnings about repeated members can be placed before these.
  auto studio = validateProject(file, lang, words, refusal, warnings ? &found : nullptr);
  if (studio && warnings) {
    // Scans the text again, because the parsed tree holds only one value for each repeated member.
    // A refused file skips this and leaves `warnings` untouched.
    for (const std::string& path : duplicateMembers(text))
      warnings->push_back(path + ": given more than once; the last value is used");
    warnings->insert(warnings->end(), found.begin(), found.end());
  }
  return studio;
}

}  // namespace plinkwell
