// Embind exports of the sound editor's committed values. Plain numbers in and out; a typed
// value that is not a number arrives as NaN and leaves the stored value in place.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

#include "engine/editor_fields.h"
#include "engine/incremental_synth.h"
#include "engine/recipes/recipe_json.h"
#include "engine/synth.h"

namespace plinkwell {
namespace {

using emscripten::val;

/// {"db": number, "capped": boolean}
val editorGainCommit(double typed, double current) {
  const EditorGain g = commitEditorGain(typed, current);
  val out = val::object();
  out.set("db", g.db);
  out.set("capped", g.capped);
  return out;
}

/// field: "start", "end" or "level"; an unknown field keeps the level as stored.
double editorEventValue(std::string field, double typed, double scale, double start, double end, double level, int n) {
  Event e;
  e.start = start;
  e.end = end;
  e.level = level;
  const EventField which = field == "start" ? EventField::start : field == "end" ? EventField::end : EventField::level;
  if (which == EventField::level && field != "level") return level;
  return commitEventField(e, which, typed, scale, n);
}

double editorPitchValue(double typed, double current) { return commitEventPitch(typed, current); }

double samplePeakOf(val samples) {
  if (samples.isNull() || samples.isUndefined()) return 0;
  const std::vector<float> data = emscripten::convertJSArrayToNumberVector<float>(samples);
  return samplePeak(data.data(), data.size());
}

std::string peakDbLabel(double peak) { return peakDbText(peak); }

double editorGainLimit() { return editorGainMax; }

/// The edited sound's renderer: render() equals synthSamples() for the same text, and after
/// a small change runs only the parts of the render the change reaches.
class EditorRenderer {
 public:
  /// Float32Array of the recipe's samples, or null for a recipe that does not read.
  val render(std::string recipe) {
    auto p = parseRecipe(recipe);
    if (!p) return val::null();
    const std::vector<float> samples = synth_.render(*p);
    // slice() copies out of the module's memory, which a later call may grow or reuse.
    return val(emscripten::typed_memory_view(samples.size(), samples.data())).call<val>("slice");
  }
  /// Lets go of everything kept (a closed editor need not hold its sound's parts).
  void clear() { synth_.clear(); }

 private:
  IncrementalSynth synth_;
};

}  // namespace
}  // namespace plinkwell

EMSCRIPTEN_BINDINGS(editor) {
  using namespace plinkwell;
  emscripten::function("editorGainCommit", &editorGainCommit);
  emscripten::function("editorEventValue", &editorEventValue);
  emscripten::function("editorPitchValue", &editorPitchValue);
  emscripten::function("samplePeakOf", &samplePeakOf);
  emscripten::function("peakDbLabel", &peakDbLabel);
  emscripten::function("editorGainMax", &editorGainLimit);
  emscripten::class_<EditorRenderer>("EditorRenderer")
      .constructor<>()
      .function("render", &EditorRenderer::render)
      .function("clear", &EditorRenderer::clear);
}
