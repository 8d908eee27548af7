// Embind exports of the layer studio: mixes (with the per-layer renders kept in the module
// between mixes), project files, random compositions and Finish's level.
//
// Records cross as JSON text with the records' own field names; samples as Float32Array;
// a failure as {"error": message} (the edition's message for a refused project file).
// Layer ids are made from the words the page draws with Web Crypto and passes in.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/lang_key.h"
#include "engine/numbers.h"
#include "engine/wav/wav.h"
#include "error_text.h"
#include "layers/composition.h"
#include "layers/examples.h"
#include "layers/finish.h"
#include "layers/js_json.h"
#include "layers/layer_requests.h"
#include "layers/layer_roles.h"
#include "layers/mix.h"
#include "layers/peak_readout.h"
#include "layers/project.h"

namespace plinkwell {
namespace {

using emscripten::val;
using nlohmann::ordered_json;

/// The page names the edition "en" or "ja"; the Japanese edition is the default.
Lang langOf(const std::string& key) { return langFromKey(key).value_or(Lang::ja); }

val floats(const std::vector<float>& samples) {
  // slice() copies out of the module's memory, which a later call may grow or reuse.
  return val(emscripten::typed_memory_view(samples.size(), samples.data())).call<val>("slice");
}

val errorValue(const std::string& message) {
  val out = val::object();
  out.set("error", message);
  return out;
}

/// {studio: true, data, left, right, stereo, peak, trim}
val mixValue(const MixAudio& m) {
  val out = val::object();
  out.set("studio", true);
  out.set("data", floats(m.data));
  out.set("left", floats(m.left));
  out.set("right", floats(m.right));
  out.set("stereo", m.stereo);
  out.set("peak", m.peak);
  out.set("trim", m.trim);
  return out;
}

/// The studio's renders of each layer, kept between mixes: a live render replaces the cache,
/// renders of other settings (a kept arrangement, the design group, a layer audition) only
/// read it, so changing a gain, pan, offset, mute, solo, the mix gain or format re-sums
/// cached samples without synthesizing again.
class LayerMixer {
 public:
  /// The mix of `studioJson`; `live` is true for the live studio.
  val render(std::string studioJson, bool live) {
    auto studio = studioFromText(studioJson);
    if (!studio) return errorValue(studio.error());
    if (!live) return mixValue(renderMix(*studio, &cache_));
    LayerCache renewed;
    const MixAudio m = renderMix(*studio, &cache_, &renewed);
    cache_ = std::move(renewed);
    return mixValue(m);
  }
  /// The WAV file of a mix of `studioJson` ("↓ Mix WAV", or mix M's "↓ Save mix WAV" with its
  /// final gain `gainDb`) at the export setting; reads the kept renders, changes none.
  /// {"error"} for a bad record or setting.
  val wav(std::string studioJson, int rate, int depth, double gainDb) {
    auto studio = studioFromText(studioJson);
    if (!studio) return errorValue(studio.error());
    if (!std::isfinite(gainDb)) return errorValue("gainDb: expected a finite number");
    MixAudio m = renderMix(*studio, &cache_);
    if (gainDb != 0) m = finishedMix(m, gainDb);
    std::vector<std::span<const float>> channels;
    if (m.stereo) {
      channels = {m.left, m.right};
    } else {
      channels = {m.data};
    }
    const WavResult file = exportWav(channels, ExportSettings{rate, depth});
    if (!file.ok()) return errorValue(file.error);
    return val(emscripten::typed_memory_view(file.bytes.size(), file.bytes.data())).call<val>("slice");
  }
  /// Forgets every kept render (a restored work state starts afresh).
  void clear() { cache_.clear(); }
  int cachedLayers() const { return static_cast<int>(cache_.size()); }

 private:
  LayerCache cache_;
};

/// {"studio": record} or {"error": reason}; the reason is what follows "Could not open the
/// project." on the status line. `words`: a JSON array of at least 3 words per layer.
std::string readProjectJson(std::string text, std::string lang, std::string words) {
  FreshWords given(words);
  ProjectRefusal refusal;
  auto studio = readProject(text, langOf(lang), given.source(), &refusal);
  if (!studio) {
    ordered_json out;
    out["error"] = studio.error();
    if (!refusal.field.empty()) out["field"] = refusal.field;
    return jsJsonText(out, 0);
  }
  if (given.exhausted()) return errorText(std::string(FreshWords::exhaustedMessage));
  ordered_json out;
  out["studio"] = studioToJson(*studio);
  return jsJsonText(out, 0);
}

/// The file text of a studio record ({layers, gain, format}), members as the page holds them.
std::string writeProjectJson(std::string studioJson) {
  const auto record = studioRecordFromText(studioJson);
  return record ? projectTextOf(*record) : errorText(record.error());
}

/// {"kind", "style", "layers"}; lang "en" or "ja" names the layers.
std::string randomCompositionJson(std::string kind, double seed, int skip, int fixedCount, std::string lang,
                                  std::string words) {
  if (fixedCount < 0 || fixedCount > static_cast<int>(maxLayers)) return errorText("count: expected 0 to 12");
  FreshWords given(words);
  const Composition c = randomComposition(kind, bits32(seed), skip, fixedCount, langOf(lang), given.source());
  if (c.kind.empty()) return errorText("kind: unknown purpose \"" + kind + "\"");
  if (given.exhausted()) return errorText(std::string(FreshWords::exhaustedMessage));
  ordered_json layers = ordered_json::array();
  for (const Layer& l : c.layers) layers.push_back(layerToJson(l));
  ordered_json out;
  out["kind"] = c.kind;
  out["style"] = c.style;
  out["layers"] = std::move(layers);
  return jsJsonText(out, 0);
}

std::string randomMixPurposeKey(double w0, std::string lastKind) {
  return std::string(randomMixPurpose(bits32(w0), lastKind));
}
int randomMixLayerCount(double w2) { return randomMixCount(bits32(w2)); }

/// The shown name of a layer record in the edition `lang`.
std::string layerShownName(std::string layerJson, std::string lang) {
  const auto layer = namedLayerFromText(layerJson);
  return layer ? localizedLayerName(*layer, langOf(lang)) : "";
}

/// [{"key", "label": {"en", "ja"}}] in table order.
std::string layerRolesJson() {
  ordered_json out = ordered_json::array();
  for (const LayerRole& r : layerRoles())
    out.push_back({{"key", r.key}, {"label", {{"en", r.label.en}, {"ja", r.label.ja}}}});
  return jsJsonText(out, 0);
}

/// {"gainDb", "changed", "note": "limited" | "normalize" | "reset" | "gain" | "", "text"}.
/// action: "gain", "normalize" (the request is ignored: -1 dBFS minus the peak) or "reset".
val finishGain(double peak, double current, double requested, std::string action, std::string lang) {
  const FinishAction a = action == "normalize" ? FinishAction::normalize
                         : action == "reset"   ? FinishAction::reset
                                               : FinishAction::gain;
  if (a == FinishAction::normalize) requested = normalizeRequest(peak);
  if (a == FinishAction::reset) requested = 0;
  const FinishLevel level = changeFinishGain(peak, current, requested, a);
  constexpr const char* notes[] = {"", "limited", "normalize", "reset", "gain"};
  val out = val::object();
  out.set("gainDb", level.gainDb);
  out.set("changed", level.changed);
  out.set("note", std::string(notes[static_cast<int>(level.note)]));
  out.set("text", finishNoteText(level.note, peak, level.gainDb, langOf(lang)));
  return out;
}

/// M's audio at the final gain: {data, left, right, stereo, peak, trim}. `mix` is a mix value
/// as LayerMixer.render returns it.
val finishedMixValue(val mix, double gainDb) {
  if (mix.isNull() || mix.isUndefined() || !std::isfinite(gainDb)) return val::null();
  MixAudio m;
  m.data = emscripten::convertJSArrayToNumberVector<float>(mix["data"]);
  m.left = emscripten::convertJSArrayToNumberVector<float>(mix["left"]);
  m.right = emscripten::convertJSArrayToNumberVector<float>(mix["right"]);
  m.stereo = mix["stereo"].as<bool>();
  m.peak = mix["peak"].as<double>();
  m.trim = mix["trim"].as<double>();
  return mixValue(finishedMix(m, gainDb));
}

/// The peak Finish measures: over left and right for stereo, over data for mono.
double mixPeakOf(val mix) {
  if (mix.isNull() || mix.isUndefined()) return 0;
  MixAudio m;
  m.stereo = mix["stereo"].as<bool>();
  if (m.stereo) {
    m.left = emscripten::convertJSArrayToNumberVector<float>(mix["left"]);
    m.right = emscripten::convertJSArrayToNumberVector<float>(mix["right"]);
  } else {
    m.data = emscripten::convertJSArrayToNumberVector<float>(mix["data"]);
  }
  return measureMixPeak(m);
}

std::string finishDbLabel(double db) { return dbLabel(db); }

/// The text of the peak readout `studio-peak` for a mix of `frames` samples.
std::string studioPeakReadout(double frames, double peak, double trim, int layerCount, std::string lang) {
  const double held = std::isfinite(frames) ? clamp(frames, 0, 1e12) : 0;
  return studioPeakText(static_cast<size_t>(held), peak, trim, static_cast<size_t>(layerCount < 0 ? 0 : layerCount),
                        langOf(lang));
}

/// [{"key", "caption": {"en", "ja"}}] in menu order.
std::string presetsJson() {
  ordered_json out = ordered_json::array();
  for (const Example& e : presets())
    out.push_back({{"key", e.key}, {"caption", {{"en", e.caption.en}, {"ja", e.caption.ja}}}});
  return jsJsonText(out, 0);
}

/// The layers of an example as a JSON array, or {"error"}.
std::string buildKitJson(std::string key, double seed, std::string lang, std::string words) {
  FreshWords given(words);
  const std::vector<Layer> layers = buildKit(key, bits32(seed), langOf(lang), given.source());
  if (layers.empty()) return errorText("example: unknown key \"" + key + "\"");
  if (given.exhausted()) return errorText(std::string(FreshWords::exhaustedMessage));
  ordered_json out = ordered_json::array();
  for (const Layer& l : layers) out.push_back(layerToJson(l));
  return jsJsonText(out, 0);
}

/// The studio's layers after "Randomize unlocked layers" with one fresh word per position;
/// locked layers come back exactly as they were given.
std::string shuffleLayersJson(std::string studioJson, std::string words) {
  auto studio = studioFromText(studioJson);
  if (!studio) return errorText(studio.error());
  const ordered_json given = ordered_json::parse(studioJson, nullptr, false);
  FreshWords seeds(words);
  if (seeds.words().size() < studio->layers.size()) return errorText("words: expected one fresh word per layer");
  Studio shuffled = std::move(studio).value();
  shuffleStudio(shuffled, seeds.words());
  ordered_json out = ordered_json::array();
  for (size_t i = 0; i < shuffled.layers.size(); ++i)
    out.push_back(shuffled.layers[i].lock ? given["layers"][i] : layerToJson(shuffled.layers[i]));
  return jsJsonText(out, 0);
}

}  // namespace
}  // namespace plinkwell

EMSCRIPTEN_BINDINGS(layers) {
  using namespace plinkwell;
  emscripten::class_<LayerMixer>("LayerMixer")
      .constructor<>()
      .function("render", &LayerMixer::render)
      .function("wav", &LayerMixer::wav)
      .function("clear", &LayerMixer::clear)
      .function("cachedLayers", &LayerMixer::cachedLayers);
  emscripten::function("readProjectJson", &readProjectJson);
  emscripten::function("writeProjectJson", &writeProjectJson);
  emscripten::function("randomCompositionJson", &randomCompositionJson);
  emscripten::function("randomMixPurpose", &randomMixPurposeKey);
  emscripten::function("randomMixCount", &randomMixLayerCount);
  emscripten::function("layerShownName", &layerShownName);
  emscripten::function("layerRolesJson", &layerRolesJson);
  emscripten::function("finishGain", &finishGain);
  emscripten::function("finishedMix", &finishedMixValue);
  emscripten::function("mixPeakOf", &mixPeakOf);
  emscripten::function("dbLabel", &finishDbLabel);
  emscripten::function("studioPeakReadout", &studioPeakReadout);
  emscripten::function("presetsJson", &presetsJson);
  emscripten::function("buildKitJson", &buildKitJson);
  emscripten::function("shuffleLayersJson", &shuffleLayersJson);
}
