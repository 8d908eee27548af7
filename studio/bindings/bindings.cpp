// Embind exports of the sound core. Everything crosses as JSON text, Float32Array or
// Uint8Array, and every failure comes back as a value ({"error": ...} or null), never as
// a JavaScript exception.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>

#include "engine/broad_set.h"
#include "engine/broad_set_json.h"
#include "engine/checked_synth.h"
#include "engine/classic_patch.h"
#include "engine/kinds.h"
#include "engine/numbers.h"
#include "engine/pattern_bank.h"
#include "engine/recipes/recipe_json.h"
#include "engine/synth.h"
#include "engine/variations.h"
#include "engine/voices.h"
#include "engine/wav/export_settings.h"
#include "engine/wav/wav.h"
#include "error_text.h"
#include "tables_json.h"

namespace plinkwell {
namespace {

using emscripten::val;

// Returns an empty string when both keys are known, otherwise a finished error text that callers
// pass straight back. The purpose is checked first, so with two bad keys only the purpose is
// reported.
std::string keysError(const std::string& kind, const std::string& voice) {
  if (!findKind(kind)) return errorText("kind: unknown purpose \"" + kind + "\"");
  if (voiceIndex(voice) < 0) return errorText("voice: unknown voice \"" + voice + "\"");
  return {};
}

bool finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// The seed crosses as a double, JavaScript's number type, and bits32 turns it into the integer the
// engine takes. Pitch and length are only checked for NaN and infinity here, not for range.
std::string patchJson(std::string kind, std::string voice, double pitch, double len, double seed) {
  if (auto e = keysError(kind, voice); !e.empty()) return e;
  if (!finite(pitch, len)) return errorText("pitch and length must be finite");
  return recipeText(patch(kind, voice, pitch, len, bits32(seed)));
}

std::string patternPatchJson(std::string kind, std::string voice, double pitch, double len, double seed, int choice) {
  if (auto e = keysError(kind, voice); !e.empty()) return e;
  if (!finite(pitch, len)) return errorText("pitch and length must be finite");
  // Choices count from zero here, so 12 is refused.
  if (choice < 0 || choice > 11) return errorText("pattern: expected 0 to 11");
  return recipeText(patternPatch(kind, voice, pitch, len, bits32(seed), choice));
}

// Can fail at two stages, reading the request and building the set; each reports its own message
// in the same error form.
std::string broadSetJson(std::string request) {
  auto r = broadRequestFromText(request);
  if (!r) return errorText(r.error());
  auto set = broadSet(std::move(r).value());
  if (!set) return errorText(set.error());
  return broadSetToJson(*set).dump();
}

std::string mutateJson(std::string recipe, double amount, double seed, int index, bool wide) {
  auto base = parseRecipe(recipe);
  if (!base) return errorText(base.error());
  // Non-finite amounts are refused before the clamp, which could not bring a NaN into range.
  // Finite ones are accepted and limited: 5 becomes 10 and 250 becomes 100. The index is refused
  // outside 0 to 2, never clamped.
  if (!std::isfinite(amount) || index < 0 || index > 2) return errorText("amount or index out of range");
  return recipeText(mutate(*base, clamp(amount, 10, 100), bits32(seed), index, wide));
}

// On success the answer is the parsed recipe written out again, not the caller's own text.
std::string checkRecipeJson(std::string text) {
  auto p = parseRecipe(text);
  return p ? recipeText(*p) : errorText(p.error());
}

// Null stands for both unreadable text and a refused synthesis; checkRecipeJson gives the message
// for the first case.
val synthSamples(std::string recipe) {
  auto p = parseRecipe(recipe);
  if (!p) return val::null();
  const auto rendered = synthChecked(*p);
  if (!rendered) return val::null();
  const std::vector<float>& samples = *rendered;
  // slice() copies out of the module's memory, which a later call may grow or reuse.
  return val(emscripten::typed_memory_view(samples.size(), samples.data())).call<val>("slice");
}

val exportWavBytes(val channels, int rate, int depth, double scale) {
  // Expects a JavaScript array holding one or two channels. A bare Float32Array is not an Array,
  // so it gives null.
  if (!channels.isArray()) return val::null();
  const unsigned count = channels["length"].as<unsigned>();
  if (count < 1 || count > 2) return val::null();
  std::vector<std::vector<float>> data;
  for (unsigned i = 0; i < count; ++i) data.push_back(emscripten::convertJSArrayToNumberVector<float>(channels[i]));
  // The spans borrow the vectors in `data`, so they are made only after the last push_back, and
  // `data` must stay unchanged until exportWav returns.
  std::vector<std::span<const float>> spans(data.begin(), data.end());
  const WavResult wav = exportWav(spans, ExportSettings{rate, depth}, scale);
  if (!wav.ok()) return val::null();
  return val(emscripten::typed_memory_view(wav.bytes.size(), wav.bytes.data())).call<val>("slice");
}

// Takes plain integers so that ExportSettings need not be registered with Embind.
std::string exportLabelText(int rate, int depth) { return exportLabel(ExportSettings{rate, depth}); }

std::string tables() { return tablesJson(); }

}  // namespace
}  // namespace plinkwell

// The quoted names are what JavaScript calls, so renaming one breaks the page even though the C++
// still builds.
EMSCRIPTEN_BINDINGS(plinkwell_page_core) {
  using namespace plinkwell;
  emscripten::function("tablesJson", &tables);
  emscripten::function("patchJson", &patchJson);
  emscripten::function("patternPatchJson", &patternPatchJson);
  emscripten::function("broadSetJson", &broadSetJson);
  emscripten::function("mutateJson", &mutateJson);
  emscripten::function("checkRecipeJson", &checkRecipeJson);
  emscripten::function("synthSamples", &synthSamples);
  emscripten::function("exportWavBytes", &exportWavBytes);
  emscripten::function("exportLabel", &exportLabelText);
}
