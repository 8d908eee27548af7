// plinkwell-cli design --traits LIST [--variation V] [--layers] [--seed S] -o DIR: the three
// candidates, or the three-layer sound, that trait design makes.
#include <iostream>

#include "args.h"
#include "commands.h"
#include "engine/recipes/recipe_json.h"
#include "engine/seeds.h"
#include "engine/wav/wav.h"
#include "files.h"
#include "reference/trait_design.h"
#include "reference_commands.h"

namespace plinkwell::cli {
namespace {

nlohmann::ordered_json layerJson(const TraitLayer& layer) {
  nlohmann::ordered_json j;
  j["name"] = std::string(layer.name.en);
  j["patch"] = recipeToJson(layer.patch);
  j["offset"] = layer.offset;
  j["db"] = jsonNumber(layer.db);
  j["pan"] = jsonNumber(layer.pan);
  return j;
}

}  // namespace

int runDesign(std::span<const std::string> words) {
  auto args = parseArgs(words, {"--traits", "--variation", "--seed", "-o"}, {"--layers"});
  if (!args) return fail(args.error());
  if (!args->positional.empty()) return fail("design: unexpected argument \"" + args->positional[0] + "\"");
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

  nlohmann::ordered_json printed = nlohmann::ordered_json::array();
  if (layers) {
    const auto made = traitLayers(*traits, *mode, s[0]);
    constexpr const char* files[3] = {"layer-1-attack.json", "layer-2-body.json", "layer-3-tail.json"};
    for (size_t i = 0; i < made.size(); ++i) {
      const nlohmann::ordered_json j = layerJson(made[i]);
      auto written = writeText(*out + "/" + files[i], j.dump(2) + "\n");
      if (!written) return fail(written.error());
      printed.push_back(j);
    }
  } else {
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
  }
  std::cout << printed.dump(2) << '\n';
  return 0;
}

}  // namespace plinkwell::cli
