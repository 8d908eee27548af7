// Embind exports of the reference subsystem: folding and measuring a decoded clip, trait
// design, the matched interface set with its shared level, and the stored ZIP writer.
// Records cross as JSON text, samples as Float32Array, bytes as Uint8Array; failures come
// back as {"error": message} in the requested edition, or null, never as a throw.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/lang_key.h"
#include "engine/numbers.h"
#include "engine/recipes/recipe_json.h"
#include "error_text.h"
#include "layers/layer_requests.h"
#include "layers/project.h"
#include "reference/family.h"
#include "reference/family_level.h"
#include "reference/family_mix.h"
#include "reference/family_texts.h"
#include "reference/measure.h"
#include "reference/reference_fold.h"
#include "reference/reference_messages.h"
#include "reference/reference_range.h"
#include "reference/reference_requests.h"
#include "reference/stored_zip.h"
#include "reference/trait_design.h"
#include "reference/trait_engines.h"
#include "reference/traits.h"
#include "reference/wav_prefix.h"
#include "reference/wav_reader.h"

namespace plinkwell {
namespace {

using emscripten::val;
using Json = nlohmann::ordered_json;

/// The page names the edition "en" or "ja"; the English edition is the default.
Lang langOf(const std::string& lang) { return langFromKey(lang).value_or(Lang::en); }

Json both(const Label& l) { return {{"en", l.en}, {"ja", l.ja}}; }

std::vector<float> floatsOf(const val& array) {
  if (array.isNull() || array.isUndefined()) return {};
  return emscripten::convertJSArrayToNumberVector<float>(array);
}

std::optional<TraitMode> modeOf(const std::string& text) { return traitModeFromText(text); }

/// {"data": Float32Array, "truncated": boolean}: the decoded channels (Float32Array each, at
/// 48000 Hz) as the stored mono clip. `decodedLength` is the decoder's full length.
val foldReferenceClip(val channels, double decodedLength) {
  if (!channels.isArray()) return val::null();
  std::vector<std::vector<float>> data;
  const unsigned count = channels["length"].as<unsigned>();
  for (unsigned i = 0; i < count; ++i) data.push_back(floatsOf(channels[i]));
  const size_t length = std::isfinite(decodedLength) && decodedLength > 0 ? static_cast<size_t>(decodedLength) : 0;
  const ReferenceClip clip = foldReference(data, length);
  val out = val::object();
  out.set("data", val(emscripten::typed_memory_view(clip.data.size(), clip.data.data())).call<val>("slice"));
  out.set("truncated", clip.truncated);
  return out;
}

std::string measureText(const std::vector<float>& x, Lang lang, const Label* suffix) {
  const MeasureResult m = measureReference(x, rate);
  if (!m.ok())
    return errorText(std::string(measureErrorText(m.error, lang)) + (suffix ? std::string((*suffix)(lang)) : ""));
  return measurementToJson(*m.value).dump();
}

/// {"traits", "stats"} of a whole mono clip at 48000 Hz, or {"error"}.
std::string measureReferenceJson(val samples, std::string lang) {
  return measureText(floatsOf(samples), langOf(lang), nullptr);
}

/// The same for the range a..b ms of the clip; an invalid range or a failed measurement
/// gives the range panel's message.
std::string measureReferenceRangeJson(val samples, double a, double b, std::string lang) {
  const std::vector<float> x = floatsOf(samples);
  auto range = referenceRange(a, b, x.size(), langOf(lang));
  if (!range) return errorText(range.error());
  const std::vector<float> part(x.begin() + static_cast<long>(range->start), x.begin() + static_cast<long>(range->end));
  return measureText(part, langOf(lang), &referenceMessages.rangeUnchanged);
}

double maxRefMsOf(double sampleCount) {
  return maxRefMs(std::isfinite(sampleCount) && sampleCount > 0 ? static_cast<size_t>(sampleCount) : 0);
}

/// Everything the panels show: the selectors, words, Variation values, design and member
/// names, and the messages, each in both editions.
std::string referenceTablesJson() {
  Json out;
  Json fields = Json::array();
  for (const TraitField& f : traitFields()) {
    Json options = Json::array();
    for (const TraitOption& o : f.options) {
      Json one = {{"value", o.value}, {"label", both(o.label)}};
      const std::string_view wen = traitWord(f.field, o.value, Lang::en);
      if (!wen.empty()) one["word"] = {{"en", wen}, {"ja", traitWord(f.field, o.value, Lang::ja)}};
      options.push_back(std::move(one));
    }
    fields.push_back({{"field", f.field}, {"caption", both(f.caption)}, {"options", std::move(options)}});
  }
  out["traitFields"] = std::move(fields);
  out["initialTraits"] = traitsToJson(initialTraits);
  Json variations = Json::array();
  for (const TraitVariation& v : traitVariations())
    variations.push_back({{"value", v.value}, {"label", both(v.label)}, {"looseness", v.looseness}});
  out["variations"] = std::move(variations);
  Json names = Json::object();
  for (const TraitEngineRow& row : traitEngineRows())
    names[std::string(row.character)] =
        Json::array({both(row.designNames[0]), both(row.designNames[1]), both(row.designNames[2])});
  out["designNames"] = std::move(names);
  Json members = Json::array();
  for (int i = 0; i < familySize; ++i) {
    const FamilyMember& m = familyMembers()[static_cast<size_t>(i)];
    members.push_back({{"key", m.key}, {"name", both(m.name)}, {"file", familyFileName(i)}});
  }
  out["familyNames"] = std::move(members);
  out["familyTarget"] = familyTarget;
  const ReferenceMessages& rm = referenceMessages;
  const FamilyTexts& ft = familyTexts;
  out["messages"] = {
      {"rangeTooShort", both(rm.rangeTooShort)},
      {"noAudibleSound", both(rm.noAudibleSound)},
      {"tooLarge", both(rm.tooLarge)},
      {"undecodable", both(rm.undecodable)},
      {"previousUnchanged", both(rm.unchanged)},
      {"cutShort", both(rm.cutShort)},
      {"invalidRange", both(rm.invalidRange)},
      {"currentUnchanged", both(rm.rangeUnchanged)},
      {"familyNormalized", both(ft.normalized)},
      {"familyRestored", both(ft.restored)},
      {"familyBuiltFromReference", both(ft.builtFromReference)},
      {"familyBuiltFromRecipeAfter", both(ft.builtFromRecipeAfter)},
      {"familyActivity", both(ft.activity)},
      {"familyReferenceNotReady", both(ft.referenceNotReady)},
      {"familyNoMix", both(ft.noMix)},
      {"familyNoSource", both(ft.noSource)},
  };
  return out.dump();
}

/// A traits record with every value that is not an option replaced by its default.
std::string validTraitsJson(std::string text) { return traitsToJson(validTraits(traitChoicesFromText(text))).dump(); }

std::string traitLabelText(std::string traits, std::string lang) {
  auto t = traitsFromText(traits);
  return t ? traitLabel(*t, langOf(lang)) : traitLabel(initialTraits, langOf(lang));
}

/// {"candidates": [{"recipe", "description": {"en", "ja"}}] x3} for three seeds.
std::string traitDesignJson(std::string traits, std::string mode, std::string seeds) {
  auto t = traitsFromText(traits);
  if (!t) return errorText(t.error());
  const auto m = modeOf(mode);
  if (!m) return errorText("mode: expected high, mid or low");
  const std::vector<uint32_t> s = seedListFromText(seeds, 3);
  if (s.empty()) return errorText("seeds: expected three numbers");
  Json list = Json::array();
  for (int i = 0; i < 3; ++i)
    list.push_back({{"recipe", recipeToJson(traitPatch(*t, *m, i, s[static_cast<size_t>(i)]))},
                    {"description", both(designName(t->character, i))}});
  Json out;
  out["candidates"] = std::move(list);
  return out.dump();
}

/// [{"name": {"en", "ja"}, "patch", "offset", "db", "pan"}] x3: attack, body, tail.
std::string traitLayersJson(std::string traits, std::string mode, double seed) {
  auto t = traitsFromText(traits);
  if (!t) return errorText(t.error());
  const auto m = modeOf(mode);
  if (!m) return errorText("mode: expected high, mid or low");
  Json out = Json::array();
  for (const TraitLayer& layer : traitLayers(*t, *m, bits32(seed)))
    out.push_back({{"name", both(layer.name)},
                   {"patch", recipeToJson(layer.patch)},
                   {"offset", layer.offset},
                   {"db", jsonNumber(layer.db)},
                   {"pan", jsonNumber(layer.pan)}});
  return out.dump();
}

std::string referenceFamilyBaseJson(std::string traits, double seed) {
  auto t = traitsFromText(traits);
  if (!t) return errorText(t.error());
  return recipeText(referenceFamilyBase(*t, bits32(seed)));
}

/// {"members": [{"key", "file", "id", "recipe", "description": {"en", "ja"}}] x8}: the set of
/// any source recipe (a candidate, any kept sound, a reference base), member i with seed i.
std::string familySetJson(std::string recipe, std::string seeds) {
  auto base = parseRecipe(recipe);
  if (!base) return errorText(base.error());
  const std::vector<uint32_t> s = seedListFromText(seeds, familySize);
  if (s.empty()) return errorText("seeds: expected eight numbers");
  Json list = Json::array();
  for (int i = 0; i < familySize; ++i) {
    const FamilyMember& m = familyMembers()[static_cast<size_t>(i)];
    list.push_back({{"key", m.key},
                    {"file", familyFileName(i)},
                    {"id", entryId(s[static_cast<size_t>(i)])},
                    {"recipe", recipeToJson(familyPatch(*base, i, s[static_cast<size_t>(i)]))},
                    {"description", both(m.name)}});
  }
  Json out;
  out["members"] = std::move(list);
  return out.dump();
}

/// The layer-studio settings of member i of a set built from mix M's settings (the layer
/// studio's record as the page holds it), or {"error"}. The page renders them as a mix.
std::string familyMixSettingsJson(std::string studioText, int i) {
  auto studio = studioFromText(studioText);
  if (!studio) return errorText(studio.error());
  if (i < 0 || i >= familySize) return errorText("member: expected 0 to 7");
  return studioToJson(familyMixSettings(*studio, i)).dump();
}

/// The highest peak of all the channels (Float32Array each) at the export rate, or null.
val familyPeakOf(val channels, int rate) {
  if (!channels.isArray()) return val::null();
  std::vector<std::vector<float>> data;
  const unsigned count = channels["length"].as<unsigned>();
  for (unsigned i = 0; i < count; ++i) data.push_back(floatsOf(channels[i]));
  std::vector<std::span<const float>> spans(data.begin(), data.end());
  const auto peak = familyPeak(spans, rate);
  return peak ? val(*peak) : val::null();
}

/// The level display: {"gainDb", "gainText", "previewScale", "peakText", "fieldEnabled",
/// "normalizeEnabled", "resetEnabled"}. `peak` is at the export rate, `peak48` at 48 kHz;
/// `hasSet` false gives the empty display.
std::string familyLevelJson(std::string level, double peak, double peak48, bool hasSet, std::string lang) {
  const FamilyLevel l = familyLevelFromText(level);
  const double p = hasSet && std::isfinite(peak) ? peak : 0;
  const double g = hasSet ? familyGainDb(l, p) : 0;
  Json out;
  out["gainDb"] = g;
  out["gainText"] = familyGainText(g);
  out["previewScale"] = familyPreviewScale(l, g, std::isfinite(peak48) ? peak48 : 0);
  out["peakText"] = hasSet ? familyPeakText(p, g, langOf(lang)) : "";
  out["fieldEnabled"] = p > familySilentPeak;
  out["normalizeEnabled"] = p > familySilentPeak && !l.normalized;
  out["resetEnabled"] = l.normalized || l.manualDb != 0;
  return out.dump();
}

/// {"normalized", "manualDb", "changed", "message"}: action "normalize", "reset" or "manual".
std::string changeFamilyLevelJson(std::string level, std::string action, double value, double peak, std::string lang) {
  const FamilyLevelAction a = action == "normalize" ? FamilyLevelAction::normalize
                              : action == "reset"   ? FamilyLevelAction::reset
                                                    : FamilyLevelAction::manual;
  const FamilyLevelChange c =
      changeFamilyLevel(familyLevelFromText(level), a, value, std::isfinite(peak) ? peak : 0, langOf(lang));
  Json out;
  out["normalized"] = c.level.normalized;
  out["manualDb"] = jsonNumber(c.level.manualDb);
  out["changed"] = c.changed;
  out["message"] = c.message;
  return out.dump();
}

/// The archive of [{"path": text, "data": Uint8Array}], or null.
val storedZipBytes(val entries) {
  if (!entries.isArray()) return val::null();
  std::vector<ZipEntry> list;
  const unsigned count = entries["length"].as<unsigned>();
  for (unsigned i = 0; i < count; ++i) {
    const val e = entries[i];
    if (!e["path"].isString()) return val::null();
    ZipEntry z;
    z.path = e["path"].as<std::string>();
    z.data = emscripten::convertJSArrayToNumberVector<uint8_t>(e["data"]);
    list.push_back(std::move(z));
  }
  const std::vector<uint8_t> bytes = storedZip(list);
  if (bytes.empty()) return val::null();
  return val(emscripten::typed_memory_view(bytes.size(), bytes.data())).call<val>("slice");
}

size_t fileSizeOf(double fileSize) {
  return std::isfinite(fileSize) && fileSize >= 0 && fileSize <= 9.0e15 ? static_cast<size_t>(fileSize) : SIZE_MAX;
}

/// {dataOffset, keepBytes, wholeLength} for a WAV file whose first bytes are `head`
/// (Uint8Array), or null when the whole file goes to the decoder.
val wavPrefixPlanOf(val head, double fileSize) {
  const std::vector<uint8_t> bytes = emscripten::convertJSArrayToNumberVector<uint8_t>(head);
  const Result<WavPrefixPlan> plan = planWavPrefix(bytes, fileSizeOf(fileSize));
  if (!plan) return val::null();
  val out = val::object();
  out.set("dataOffset", static_cast<double>(plan.value().dataOffset));
  out.set("keepBytes", static_cast<double>(plan.value().keepBytes));
  out.set("wholeLength", static_cast<double>(plan.value().wholeLength));
  return out;
}

/// The short WAV file (Uint8Array) of `head` and the planned `samples`, or null.
val wavPrefixBytes(val head, double fileSize, val samples) {
  const std::vector<uint8_t> start = emscripten::convertJSArrayToNumberVector<uint8_t>(head);
  const std::vector<uint8_t> kept = emscripten::convertJSArrayToNumberVector<uint8_t>(samples);
  const Result<std::vector<uint8_t>> file = wavPrefixFile(start, fileSizeOf(fileSize), kept);
  if (!file) return val::null();
  return val(emscripten::typed_memory_view(file.value().size(), file.value().data())).call<val>("slice");
}

/// Whether a WAV file of `fileSize` bytes starting with `head` (Uint8Array) has its data chunk
/// cut short; false for anything else.
bool wavCutShort(val head, double fileSize) {
  if (!std::isfinite(fileSize) || fileSize < 0) return false;
  const std::vector<uint8_t> bytes = emscripten::convertJSArrayToNumberVector<uint8_t>(head);
  return wavDataCutShort(bytes, static_cast<size_t>(fileSize));
}

}  // namespace
}  // namespace plinkwell

EMSCRIPTEN_BINDINGS(reference) {
  emscripten::function("wavPrefixPlan", &plinkwell::wavPrefixPlanOf);
  emscripten::function("wavPrefixBytes", &plinkwell::wavPrefixBytes);
  using namespace plinkwell;
  emscripten::function("foldReferenceClip", &foldReferenceClip);
  emscripten::function("measureReferenceJson", &measureReferenceJson);
  emscripten::function("measureReferenceRangeJson", &measureReferenceRangeJson);
  emscripten::function("maxRefMs", &maxRefMsOf);
  emscripten::function("referenceTablesJson", &referenceTablesJson);
  emscripten::function("validTraitsJson", &validTraitsJson);
  emscripten::function("traitLabelText", &traitLabelText);
  emscripten::function("traitDesignJson", &traitDesignJson);
  emscripten::function("traitLayersJson", &traitLayersJson);
  emscripten::function("referenceFamilyBaseJson", &referenceFamilyBaseJson);
  emscripten::function("familySetJson", &familySetJson);
  emscripten::function("familyMixSettingsJson", &familyMixSettingsJson);
  emscripten::function("familyPeakOf", &familyPeakOf);
  emscripten::function("familyLevelJson", &familyLevelJson);
  emscripten::function("changeFamilyLevelJson", &changeFamilyLevelJson);
  emscripten::function("storedZipBytes", &storedZipBytes);
  emscripten::function("wavCutShort", &wavCutShort);
}
