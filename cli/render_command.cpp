// plinkwell-cli render RECIPE -o OUT.wav [--rate R] [--depth D] [--raw]
#include <cstring>

#include "args.h"
#include "commands.h"
#include "engine/checked_synth.h"
#include "engine/wav/wav.h"
#include "files.h"

namespace plinkwell::cli {

// Settings are checked before the recipe is read, and the sound is fully synthesised before
// anything is written, so a refused recipe leaves an existing output file alone.
int runRender(const Args& args) {
  if (args.positional.size() != 1) return fail("render: expected one recipe file or - for standard input");
  auto out = args.value("-o");
  if (!out) return fail("render: -o OUT is required");
  // Raw output bypasses exportWav, the only user of rate and depth, so giving either is refused
  // instead of silently ignored.
  if (args.has("--raw") && (args.has("--rate") || args.has("--depth")))
    return fail("render: --raw writes 48 kHz 32-bit floats and takes no --rate or --depth");
  auto rateArg = args.integer("--rate", defaultExportSettings.rate, 1, 1000000);
  auto depthArg = args.integer("--depth", defaultExportSettings.depth, 1, 64);
  if (!rateArg) return fail(rateArg.error());
  if (!depthArg) return fail(depthArg.error());
  const ExportSettings settings{static_cast<int>(*rateArg), static_cast<int>(*depthArg)};
  if (auto refusal = exportSettingsRefusal(settings)) return fail(*refusal);

  auto recipe = readRecipeArg(args.positional[0], args.has("--strict"));
  if (!recipe) return fail(recipe.error());
  // Synthesis can fail even for a recipe that was read without error; the message is prefixed with
  // the input's name.
  const auto rendered = synthChecked(*recipe);
  if (!rendered) return fail(displayPath(args.positional[0]) + ": " + rendered.error());
  // A reference into rendered, which must outlive both output paths below.
  const std::vector<float>& samples = *rendered;

  if (args.has("--raw")) {
    // Little-endian 32-bit floats; this tool builds only for little-endian targets.
    std::vector<uint8_t> bytes(samples.size() * sizeof(float));
    if (!bytes.empty()) std::memcpy(bytes.data(), samples.data(), bytes.size());
    auto written = writeBytes(*out, bytes);
    return written ? 0 : fail(written.error());
  }
  const std::span<const float> mono(samples);
  // exportWav takes a list of channels, so the single mono span is passed as a list of length one.
  WavResult wav = exportWav(std::span<const std::span<const float>>(&mono, 1), settings);
  if (!wav.ok()) return fail(wav.error);
  auto written = writeBytes(*out, wav.bytes);
  return written ? 0 : fail(written.error());
}

}  // namespace plinkwell::cli
