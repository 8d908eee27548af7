// Untrusted recipe text through the reader, the synthesizer and the WAV writer: no crash,
// no undefined behaviour, no unbounded work, and every accepted recipe renders finite
// samples and reads back unchanged from its own text.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/checked_synth.h"
#include "engine/recipes/recipe_json.h"
#include "engine/wav/wav.h"
#include "fuzz_check.h"

namespace {

// Renders grow with the length, not with new paths through the code; a short length keeps
// the fuzzer fast. The reader's bounds on the other numbers are what is under test.
constexpr int fuzzMaxSamples = 4800;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plinkwell;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto read = parseRecipe(text);
  if (!read) {
    FUZZ_CHECK(!read.error().empty());
    FUZZ_CHECK(read.error().find('\n') == std::string::npos);
    return 0;
  }
  Patch p = read.value();
  const auto again = parseRecipe(recipeText(p));
  FUZZ_CHECK(again && *again == p);

  p.n = std::min(p.n, fuzzMaxSamples);
  const auto samples = synthChecked(p);
  FUZZ_CHECK(samples);
  FUZZ_CHECK(samples->size() == static_cast<size_t>(p.n));
  const double peak = std::transform_reduce(
      samples->begin(), samples->end(), 0.0, [](double a, double b) { return std::max(a, b); },
      [](float s) { return std::fabs(static_cast<double>(s)); });
  FUZZ_CHECK(peak <= 0.73 * std::pow(10.0, 2.63 / 20) + 1e-6);

  const ExportSettings settings{exportRates[p.seed % exportRates.size()],
                                exportDepths[(p.seed / 8) % exportDepths.size()]};
  const std::span<const float> mono(*samples);
  const WavResult wav = exportWav(std::span<const std::span<const float>>(&mono, 1), settings);
  FUZZ_CHECK(wav.ok());
  FUZZ_CHECK(wav.bytes.size() >= 44);
  return 0;
}
