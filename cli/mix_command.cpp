// plinkwell-cli mix PROJECT.json -o OUT.wav [--rate R] [--depth D] [--raw]
//                   [--finish [--level DB | --normalize]]
#include <cmath>
#include <cstring>
#include <iostream>

#include "args.h"
#include "commands.h"
#include "engine/json/json_reader.h"
#include "engine/wav/wav.h"
#include "files.h"
#include "layer_commands.h"
#include "layers/finish.h"
#include "layers/finish_loudness.h"
#include "layers/layer_messages.h"
#include "layers/mix.h"

namespace plinkwell::cli {
namespace {

/// Little-endian 32-bit floats, frames interleaved left, right for stereo; this tool builds
/// only for little-endian targets.
std::vector<uint8_t> rawBytes(const MixAudio& m) {
  // A stereo mix holds its samples in left and right, a mono one in data. The loop runs to left's
  // length, so right must be at least as long.
  std::vector<float> frames;
  if (m.stereo) {
    frames.reserve(m.left.size() * 2);
    for (size_t i = 0; i < m.left.size(); ++i) {
      frames.push_back(m.left[i]);
      frames.push_back(m.right[i]);
    }
  } else {
    frames = m.data;
  }
  std::vector<uint8_t> bytes(frames.size() * sizeof(float));
  // An empty vector may hand out a null pointer, which memcpy must not be given even for zero
  // bytes.
  if (!bytes.empty()) std::memcpy(bytes.data(), frames.data(), bytes.size());
  return bytes;
}

}  // namespace

// Options are checked before the project is read, so a bad flag costs no render. Then the project
// is opened, rendered to one MixAudio, levelled if --finish is given, and written either as bare
// floats or through exportWav. Each failure returns 2 and writes no audio after it.
int runMix(const Args& args) {
  if (args.positional.size() != 1) return fail("mix: expected one project file or - for standard input");
  auto out = args.value("-o");
  if (!out) return fail("mix: -o OUT is required");
  if (args.has("--raw") && (args.has("--rate") || args.has("--depth")))
    return fail("mix: --raw writes 48 kHz 32-bit floats and takes no --rate or --depth");
  // Each flag counts as 0 or 1, so --level with --normalize gives 2 and is refused below, while
  // none at all gives 0 and is allowed.
  const int levelChoices = args.has("--level") + args.has("--normalize") + args.has("--loudness");
  if (!args.has("--finish") && levelChoices > 0)
    return fail("mix: --level, --normalize and --loudness set Finish's level and need --finish");
  if (levelChoices > 1) return fail("mix: give one of --level, --normalize and --loudness");
  auto rateArg = args.integer("--rate", defaultExportSettings.rate, 1, 1000000);
  auto depthArg = args.integer("--depth", defaultExportSettings.depth, 1, 64);
  auto level = args.number("--level", 0, -1e6, 1e6);
  auto loudness = args.number("--loudness", -16, -70, 0);
  if (!loudness) return fail(loudness.error());
  if (!rateArg) return fail(rateArg.error());
  if (!depthArg) return fail(depthArg.error());
  if (!level) return fail(level.error());
  const ExportSettings settings{static_cast<int>(*rateArg), static_cast<int>(*depthArg)};
  // The ranges above are wide and mainly keep the casts to int exact; this call settles which
  // rates and depths are accepted.
  if (auto refusal = exportSettingsRefusal(settings)) return fail(*refusal);
  const auto langArg = args.lang();
  if (!langArg) return fail(langArg.error());
  const Lang lang = *langArg;

  // Layer ids only key the render cache here, so a fixed seed serves.
  auto text = readProjectFile(args.positional[0]);
  if (!text) return fail(text.error());
  auto studio = openProject(*text, lang, 1, args.has("--strict"));
  if (!studio) return refuse(studio.error());
  MixAudio mix = renderMix(*studio);
  if (args.has("--finish")) {
    // The peak is taken before any gain, as both the silence test and the gain choice below depend
    // on it.
    const double peak = measureMixPeak(mix);
    // Written as !(peak > 0) so that a NaN peak is refused along with zero; peak <= 0 would let
    // NaN through.
    if (studio->layers.empty() || !(peak > 0)) return refuse(layerMessages::nothingAudible(lang));
    if (args.has("--loudness")) {
      // The gain follows from the measured loudness and the target. The note is printed in either
      // case, but the mix is replaced only when changed is set. With --finish and no level option
      // neither branch runs, and the mix passes on as rendered.
      const LoudnessLevel finish = loudnessNormalizeLevel(mixLoudness(mix), *loudness);
      std::cerr << loudnessNoteText(finish, *loudness, lang) << '\n';
      if (finish.changed) mix = finishedMix(mix, finish.gainDb);
    } else if (args.has("--level") || args.has("--normalize")) {
      const bool normalize = args.has("--normalize");
      // Both options go through the same call: --normalize derives its request from the peak,
      // --level passes the number as typed.
      const FinishLevel finish = changeFinishGain(peak, 0, normalize ? normalizeRequest(peak) : *level,
                                                  normalize ? FinishAction::normalize : FinishAction::gain);
      std::cerr << finishNoteText(finish.note, peak, finish.gainDb, lang) << '\n';
      mix = finishedMix(mix, finish.gainDb);
    }
  }

  if (args.has("--raw")) {
    auto written = writeBytes(*out, rawBytes(mix));
    return written ? 0 : fail(written.error());
  }
  // These spans only point into mix's buffers, so mix must stay alive and unassigned until
  // exportWav returns.
  std::vector<std::span<const float>> channels;
  if (mix.stereo) {
    channels = {mix.left, mix.right};
  } else {
    channels = {mix.data};
  }
  WavResult wav = exportWav(channels, settings);
  if (!wav.ok()) return fail(wav.error);
  auto written = writeBytes(*out, wav.bytes);
  return written ? 0 : fail(written.error());
}

}  // namespace plinkwell::cli
