// plinkwell-cli generate [--kind K|auto] [--voice V|auto] [--pitch P] [--length PCT]
//                        [--pattern N|auto] [--count SETS] [--rate R] [--depth D] [--jobs N]
//                        [--quiet] -o DIR
#include <atomic>
#include <cstdio>
#include <vector>

#include "args.h"
#include "commands.h"
#include "engine/broad_set.h"
#include "engine/kinds.h"
#include "engine/recipes/recipe_json.h"
#include "engine/seeds.h"
#include "engine/synth.h"
#include "engine/voices.h"
#include "engine/wav/wav.h"
#include "files.h"
#include "jobs.h"
#include "progress.h"

namespace plinkwell::cli {
namespace {

std::string setName(const std::string& kind, int set, int count, int candidate) {
  const int width = count >= 100 ? static_cast<int>(std::to_string(count).size()) : 2;
  char number[32];
  std::snprintf(number, sizeof number, "%0*d", width, set);
  return kind + "-set" + number + "-" + static_cast<char>('A' + candidate);
}

/// The options once read and checked.
struct GenerateOptions {
  BroadRequest request;  ///< the first set's; seeds are drawn per set
  ExportSettings settings;
  int sets = 1;
  int jobs = 1;
  std::string folder;
  bool quiet = false;
};

Result<GenerateOptions> readOptions(const Args& args) {
  using R = Result<GenerateOptions>;
  GenerateOptions o;
  if (!args.positional.empty()) return R::failure("generate: unexpected argument " + quotedText(args.positional[0]));
  auto folder = args.outputFolder("generate");
  if (!folder) return R::failure(folder.error());
  o.folder = *folder;
  BroadRequest& request = o.request;
  request.kind = args.value("--kind").value_or("auto");
  request.voice = args.value("--voice").value_or("auto");
  if (request.kind != "auto" && !findKind(request.kind))
    return R::failure("--kind: unknown purpose " + quotedText(request.kind));
  if (request.voice != "auto" && voiceIndex(request.voice) < 0)
    return R::failure("--voice: unknown voice " + quotedText(request.voice));
  const std::string pattern = args.value("--pattern").value_or("auto");
  if (pattern != "auto") {
    if (request.kind == "auto") return R::failure("--pattern: choosing a pattern needs a purpose (--kind)");
    auto n = args.integer("--pattern", 1, 1, 12);
    if (!n) return R::failure(n.error());
    request.pattern = static_cast<int>(*n - 1);
  }
  auto pitch = args.number("--pitch", 0, -12, 12);
  auto length = args.number("--length", 100, 50, 200);
  auto count = args.integer("--count", 1, 1, 10000);
  auto rate = args.integer("--rate", defaultExportSettings.rate, 1, 1000000);
  auto depth = args.integer("--depth", defaultExportSettings.depth, 1, 64);
  auto jobs = jobCount(args);
  for (const std::string* e :
       {&pitch.error(), &length.error(), &count.error(), &rate.error(), &depth.error(), &jobs.error()})
    if (!e->empty()) return R::failure(*e);
  o.settings = {static_cast<int>(*rate), static_cast<int>(*depth)};
  if (!isValidExportSettings(o.settings)) return R::failure("--rate/--depth: not an export setting");
  request.pitch = *pitch;
  request.length = *length;
  o.sets = static_cast<int>(*count);
  o.jobs = *jobs;
  o.quiet = args.has("--quiet");
  return o;
}

/// One sound to render and write, with the files' common path.
struct Sound {
  Patch recipe;
  std::string base;
  std::string kind;
};

/// Writes one sound's WAV and recipe; the error, or "".
std::string writeSound(const Sound& s, const ExportSettings& settings) {
  const std::vector<float> samples = synth(s.recipe);
  const std::span<const float> mono(samples);
  WavResult wav = exportWav(std::span<const std::span<const float>>(&mono, 1), settings);
  if (!wav.ok()) return wav.error;
  if (auto w = writeBytes(s.base + ".wav", wav.bytes); !w) return w.error();
  auto j = writeText(s.base + ".json", recipeToJson(s.recipe).dump(2) + "\n");
  return j ? std::string() : j.error();
}

}  // namespace

int runGenerate(const Args& args) {
  auto read = readOptions(args);
  if (!read) return fail(read.error());
  GenerateOptions& o = read.value();
  auto made = makeFolder(o.folder);
  if (!made) return fail(made.error());

  // A set is reported once its three files are written. A single set needs no progress.
  Progress progress(o.sets > 1 ? Progress::styleForStandardError(o.quiet) : Progress::Style::quiet,
                    static_cast<size_t>(o.sets));
  std::vector<std::atomic<int>> unwritten(static_cast<size_t>(o.sets));
  for (std::atomic<int>& n : unwritten) n = 3;

  // The sets follow each other (each carries the rotation and the decks on), so their
  // recipes are made in order on this thread; each set's three renders start as soon as it
  // is made and share the cores. Sized once: the maker fills each entry before publishing
  // it, and the renders only read entries already published.
  std::vector<Sound> sounds(static_cast<size_t>(o.sets) * 3);
  size_t filled = 0;
  ItemQueue renders(o.jobs, [&](size_t i) -> std::string {
    std::string error = writeSound(sounds[i], o.settings);
    if (error.empty() && --unwritten[i / 3] == 0) progress.done(i / 3, sounds[i].kind);
    return error;
  });
  BroadRequest& request = o.request;
  for (int set = 1; set <= o.sets && !renders.failed(); ++set) {
    const std::vector<uint32_t> fresh = seeds(3);
    for (size_t i = 0; i < 3; ++i) request.seeds[i] = fresh[i];
    auto result = broadSet(request);
    if (!result) {
      renders.finish();
      progress.end();
      return fail(result.error());
    }
    for (int c = 0; c < 3; ++c)
      sounds[filled++] = {result->recipes[static_cast<size_t>(c)],
                          o.folder + "/" + setName(result->kind, set, o.sets, c), result->kind};
    renders.publish(filled);
    // Carry the rotation and the decks on, as consecutive presses of Generate do.
    request.batch += 1;
    request.deck = std::move(result.value().deck);
    request.lastAutoPurpose = result->lastAutoPurpose;
  }
  auto done = renders.finish();
  progress.end();
  if (!done) return fail(done.error());
  return 0;
}

}  // namespace plinkwell::cli
