// plinkwell-cli loudness FILE.wav|RECIPE|PROJECT: the loudness figures of a WAV file, a
// recipe's sound or a layer project's mix, as JSON.
#include <string_view>

#include "args.h"
#include "commands.h"
#include "engine/checked_synth.h"
#include "engine/loudness/loudness_json.h"
#include "engine/recipes/recipe_json.h"
#include "files.h"
#include "layer_commands.h"
#include "layers/mix.h"
#include "reference/wav_reader.h"
#include "reference_input.h"

namespace plinkwell::cli {
namespace {

// Measures the loudness of one input, whatever its form. runLoudness reads the bytes and lets
// their first four decide: "RIFF" goes to wavSound, anything else to jsonSound, which tells a
// project from a recipe. Both return this struct with its channels at 48000 Hz, so the measuring
// and the JSON output need no further case for the source.
struct Sound {
  std::vector<std::vector<float>> channels;  ///< one or two, at 48000 Hz
  std::string source;                        ///< "wav", "recipe" or "project"
};

Result<Sound> wavSound(std::span<const uint8_t> bytes) {
  using R = Result<Sound>;
  // This first call serves to learn totalFrames, which the second passes back to get the samples.
  auto header = readWav(bytes, 0);
  if (!header) return R::failure(header.error());
  auto wav = readWav(bytes, header->totalFrames);
  if (!wav) return R::failure(wav.error());
  if (wav->channels.size() > 2)
    return R::failure("loudness: expected a mono or stereo WAV file, not " + std::to_string(wav->channels.size()) +
                      " channels");
  Sound sound{std::move(wav.value().channels), "wav"};
  if (wav->rate != 48000)
    for (std::vector<float>& channel : sound.channels) {
      auto resampled = toStudioRate(channel, wav->rate);
      if (!resampled) return R::failure(resampled.error());
      channel = std::move(resampled.value());
    }
  return sound;
}

Result<Sound> jsonSound(const std::string& text, Lang lang) {
  using R = Result<Sound>;
  // Parsing without exceptions turns bad JSON into a value that is no object, so it falls through
  // to parseRecipe, which reports the error.
  const Json parsed = Json::parse(text, nullptr, false);
  const bool project = parsed.is_object() && parsed.contains("app");
  if (project) {
    // The fixed seed only feeds the layer ids, which the output does not show.
    auto studio = openProject(text, lang, 1);
    if (!studio) return R::failure(studio.error());
    MixAudio mix = renderMix(*studio);
    if (mix.stereo) return Sound{{std::move(mix.left), std::move(mix.right)}, "project"};
    return Sound{{std::move(mix.data)}, "project"};
  }
  auto recipe = parseRecipe(text);
  if (!recipe) return R::failure(recipe.error());
  auto rendered = synthChecked(*recipe);
  if (!rendered) return R::failure(rendered.error());
  return Sound{{std::move(rendered).value()}, "recipe"};
}

}  // namespace

int runLoudness(const Args& args) {
  if (args.positional.size() != 1)
    return fail("loudness: expected one WAV, recipe or project file, or - for standard input");
  const auto lang = args.lang();
  if (!lang) return fail(lang.error());
  const std::string& path = args.positional[0];
  // The last field turns off the NUL check, since WAV data normally holds zero bytes; text gets
  // that check below.
  auto file = readInput(path, {"a WAV, recipe or project file", referenceFileLimit, false});
  if (!file) return fail(file.error());
  const bool wav = std::string_view(*file).starts_with("RIFF");
  // Anything but a WAV file is recipe or project text, which a NUL byte would cut short.
  if (!wav && file->find('\0') != std::string::npos) return fail(displayPath(path) + ": holds a NUL byte");
  auto sound = wav ? wavSound({reinterpret_cast<const uint8_t*>(file->data()), file->size()}) : jsonSound(*file, *lang);
  if (!sound) return fail(displayPath(path) + ": " + sound.error());
  // Also protects channels[0] in the length below.
  if (sound->channels.empty()) return fail(displayPath(path) + ": holds no audio channel");

  std::vector<std::span<const float>> channels(sound->channels.begin(), sound->channels.end());
  Json out = loudnessToJson(measureLoudness(channels));
  out["source"] = sound->source;
  out["channels"] = sound->channels.size();
  // Samples / 48 are milliseconds, rounded whole before becoming seconds: 12345 samples give
  // 257.19, then 257, then 0.257.
  out["seconds"] = std::round(static_cast<double>(sound->channels[0].size()) / 48.0) / 1000.0;
  return print(out.dump(2) + "\n");
}

}  // namespace plinkwell::cli
