// plinkwell-cli generate [--kind K|auto] [--voice V|auto] [--pitch P] [--length PCT]
//                        [--pattern N|auto] [--count SETS] [--rate R] [--depth D] [--jobs N] -o DIR
#include <cstdio>
#include <iostream>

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

namespace plinkwell::cli {
namespace {

std::string setName(const std::string& kind, int set, int count, int candidate) {
  const int width = count >= 100 ? static_cast<int>(std::to_string(count).size()) : 2;
  char number[32];
  std::snprintf(number, sizeof number, "%0*d", width, set);
  return kind + "-set" + number + "-" + static_cast<char>('A' + candidate);
}

}  // namespace

int runGenerate(std::span<const std::string> words) {
  auto args = parseArgs(
      words, {"--kind", "--voice", "--pitch", "--length", "--pattern", "--count", "--rate", "--depth", "--jobs", "-o"},
      {});
  if (!args) return fail(args.error());
  if (!args->positional.empty()) return fail("generate: unexpected argument " + quotedText(args->positional[0]));
  auto dir = args->value("-o");
  if (!dir) return fail("generate: -o DIR is required");

  BroadRequest request;
  request.kind = args->value("--kind").value_or("auto");
  request.voice = args->value("--voice").value_or("auto");
  if (request.kind != "auto" && !findKind(request.kind))
    return fail("--kind: unknown purpose " + quotedText(request.kind));
  if (request.voice != "auto" && voiceIndex(request.voice) < 0)
    return fail("--voice: unknown voice " + quotedText(request.voice));
  const std::string pattern = args->value("--pattern").value_or("auto");
  if (pattern != "auto") {
    if (request.kind == "auto") return fail("--pattern: choosing a pattern needs a purpose (--kind)");
    auto n = args->integer("--pattern", 1, 1, 12);
    if (!n) return fail(n.error());
    request.pattern = static_cast<int>(*n - 1);
  }
  auto pitch = args->number("--pitch", 0, -12, 12);
  auto length = args->number("--length", 100, 50, 200);
  auto count = args->integer("--count", 1, 1, 10000);
  auto rateArg = args->integer("--rate", defaultExportSettings.rate, 1, 1000000);
  auto depthArg = args->integer("--depth", defaultExportSettings.depth, 1, 64);
  for (const std::string* e : {&pitch.error(), &length.error(), &count.error(), &rateArg.error(), &depthArg.error()})
    if (!e->empty()) return fail(*e);
  const ExportSettings settings{static_cast<int>(*rateArg), static_cast<int>(*depthArg)};
  if (!isValidExportSettings(settings)) return fail("--rate/--depth: not an export setting");
  auto jobs = jobCount(*args);
  if (!jobs) return fail(jobs.error());
  request.pitch = *pitch;
  request.length = *length;
  auto made = makeFolder(*dir);
  if (!made) return fail(made.error());

  // The sets follow each other (each carries the rotation and the decks on), so their
  // recipes are made in order on this thread; each set's three renders start as soon as it
  // is made and share the cores.
  struct Sound {
    Patch recipe;
    std::string base;
  };
  const int sets = static_cast<int>(*count);
  // Sized once: the maker fills each entry before publishing it, and the renders only
  // read entries already published.
  std::vector<Sound> sounds(static_cast<size_t>(sets) * 3);
  size_t filled = 0;
  ItemQueue renders(*jobs, [&](size_t i) -> std::string {
    const Sound& s = sounds[i];
    const std::vector<float> samples = synth(s.recipe);
    const std::span<const float> mono(samples);
    WavResult wav = exportWav(std::span<const std::span<const float>>(&mono, 1), settings);
    if (!wav.ok()) return wav.error;
    auto w = writeBytes(s.base + ".wav", wav.bytes);
    if (!w) return w.error();
    auto j = writeText(s.base + ".json", recipeToJson(s.recipe).dump(2) + "\n");
    return j ? std::string() : j.error();
  });
  for (int set = 1; set <= sets && !renders.failed(); ++set) {
    const std::vector<uint32_t> fresh = seeds(3);
    for (size_t i = 0; i < 3; ++i) request.seeds[i] = fresh[i];
    auto result = broadSet(request);
    if (!result) {
      renders.finish();
      return fail(result.error());
    }
    for (int c = 0; c < 3; ++c)
      sounds[filled++] = {result->recipes[static_cast<size_t>(c)], *dir + "/" + setName(result->kind, set, sets, c)};
    renders.publish(filled);
    // Carry the rotation and the decks on, as consecutive presses of Generate do.
    request.batch += 1;
    request.deck = std::move(result.value().deck);
    request.lastAutoPurpose = result->lastAutoPurpose;
    if (sets > 1) std::cerr << "set " << set << "/" << sets << ": " << result->kind << '\n';
  }
  auto done = renders.finish();
  if (!done) return fail(done.error());
  return 0;
}

}  // namespace plinkwell::cli
