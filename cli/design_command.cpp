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
Studio designedStudio(const std::array<TraitLayer, 3>& layers, const WordSource& words, Lang lang) {
  Studio studio;
  for (const TraitLayer& l : layers)
    studio.layers.push_back(makeLayer(l.patch, std::string(l.name(lang)), words, l.offset, l.db, l.pan));
  return studio;
}

}  // namespace

int runDesign(const Args& args) {
  if (!args.positional.empty()) return fail("design: unexpected argument " + quotedText(args.positional[0]));
  auto out = args.outputFolder("design");
  if (!out) return fail(out.error());
  auto traits = parseTraitList(args.value("--traits").value_or(""));
  if (!traits) return fail("--traits: " + traits.error());
  auto mode = traitModeFromText(args.value("--variation").value_or("high"));
  if (!mode) return fail("--variation: expected high, mid or low");
  auto seedArg = args.integer("--seed", 0, 0, 4294967295LL);
  if (!seedArg) return fail(seedArg.error());
  const auto lang = args.lang();
  if (!lang) return fail(lang.error());
  const bool layers = args.has("--layers");
  std::vector<uint32_t> s;
  if (args.has("--seed"))
    for (uint32_t i = 0; i < (layers ? 1u : 3u); ++i) s.push_back(static_cast<uint32_t>(*seedArg + i));
  else
    s = seeds(layers ? 1 : 3);
  auto folder = makeFolder(*out);
  if (!folder) return fail(folder.error());

  if (layers) {
    // Layer ids only tell layers apart; with --seed they are drawn from it too, so the file
    // is reproducible.
    WordSource words = [] { return seeds(1).at(0); };
    if (args.has("--seed")) words = [r = rng(s[0])]() mutable { return static_cast<uint32_t>(r() * 4294967296.0); };
    const Studio studio = designedStudio(traitLayers(*traits, *mode, s[0]), words, *lang);
    const std::string text = projectText(studio);
    const std::string path = *out + "/" + std::string(projectFileName);
    auto written = writeText(path, text);
    if (!written) return fail(written.error());
    if (args.has("--json")) return print(text);
    std::string names;
    for (const Layer& l : studio.layers) names += (names.empty() ? "" : ", ") + l.name;
    return print(path + "  " + std::to_string(studio.layers.size()) + " layers: " + names + "\n");
  }

  nlohmann::ordered_json printed = nlohmann::ordered_json::array();
  std::string summary;
  constexpr const char* letters[3] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    const Entry e = item(traitPatch(*traits, *mode, i, s[static_cast<size_t>(i)]), s[static_cast<size_t>(i)],
                         std::string(designName(traits->character, i)(*lang)));
    const std::string stem = *out + "/design-" + letters[i];
    WavResult wav = exportWav(e);
    if (!wav.ok()) return fail(wav.error);
    auto wrote = writeBytes(stem + ".wav", wav.bytes);
    if (!wrote) return fail(wrote.error());
    wrote = writeText(stem + ".json", recipeText(e.p) + "\n");
    if (!wrote) return fail(wrote.error());
    printed.push_back({{"description", e.description}, {"recipe", recipeToJson(e.p)}});
    summary += stem + ".wav  " + e.description + "\n";
  }
  return print(args.has("--json") ? printed.dump(2) + "\n" : summary);
}

}  // namespace plinkwell::cli
