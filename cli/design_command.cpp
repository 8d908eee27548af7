// plinkwell-cli design --traits LIST [--variation V] [--layers] [--seed S] -o DIR: the three
// candidates, or the three-layer sound as a project file, that trait design makes.
#include <array>

#include "args.h"
#include "commands.h"
#include "engine/recipes/recipe_json.h"
#include "engine/rng.h"
#include "engine/seeds.h"
#include "engine/wav/wav.h"
#include "files.h"
#include "layers/project.h"
#include "reference/trait_design.h"
#include "reference_commands.h"

namespace plinkwell::cli {
namespace {

/// The studio after "Add 3-layer sound" on an empty studio: the three layers, each with a
/// fresh id, at the studio's default mix gain and format.
Studio designedStudio(const std::array<TraitLayer, 3>& layers, const WordSource& words) {
  Studio studio;
  for (const TraitLayer& l : layers)
    studio.layers.push_back(makeLayer(l.patch, std::string(l.name.en), words, l.offset, l.db, l.pan));
  return studio;
}

}  // namespace

int runDesign(std::span<const std::string> words) {
  auto args = parseArgs(words, {"--traits", "--variation", "--seed", "-o"}, {"--layers"});
  if (!args) return fail(args.error());
  if (!args->positional.empty()) return fail("design: unexpected argument " + quotedText(args->positional[0]));
  auto out = args->value("-o");
  if (!out) return fail("design: -o DIR is required");
  auto traits = parseTraitList(args->value("--traits").value_or(""));
  if (!traits) return fail("--traits: " + traits.error());
  auto mode = traitModeFromText(args->value("--variation").value_or("high"));
  if (!mode) return fail("--variation: expected high, mid or low");
  auto seedArg = args->integer("--seed", 0, 0, 4294967295LL);
  if (!seedArg) return fail(seedArg.error());
  const bool layers = args->has("--layers");
  std::vector<uint32_t> s;
  if (args->has("--seed"))
    for (uint32_t i = 0; i < (layers ? 1u : 3u); ++i) s.push_back(static_cast<uint32_t>(*seedArg + i));
  else
    s = seeds(layers ? 1 : 3);
  auto folder = makeFolder(*out);
  if (!folder) return fail(folder.error());

  if (layers) {
    // Layer ids only tell layers apart; with --seed they are drawn from it too, so the file
    // is reproducible.
    WordSource words = [] { return seeds(1).at(0); };
    if (args->has("--seed")) words = [r = rng(s[0])]() mutable { return static_cast<uint32_t>(r() * 4294967296.0); };
    const std::string text = projectText(designedStudio(traitLayers(*traits, *mode, s[0]), words));
    auto written = writeText(*out + "/" + std::string(projectFileName), text);
    if (!written) return fail(written.error());
    return print(text);
  }

  nlohmann::ordered_json printed = nlohmann::ordered_json::array();
  constexpr const char* letters[3] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    const Entry e = item(traitPatch(*traits, *mode, i, s[static_cast<size_t>(i)]), s[static_cast<size_t>(i)],
                         std::string(designName(traits->character, i).en));
    const std::string stem = *out + "/design-" + letters[i];
    WavResult wav = exportWav(e);
    if (!wav.ok()) return fail(wav.error);
    auto wrote = writeBytes(stem + ".wav", wav.bytes);
    if (!wrote) return fail(wrote.error());
    wrote = writeText(stem + ".json", recipeText(e.p) + "\n");
    if (!wrote) return fail(wrote.error());
    printed.push_back({{"description", e.description}, {"recipe", recipeToJson(e.p)}});
  }
  return print(printed.dump(2) + "\n");
}

}  // namespace plinkwell::cli
