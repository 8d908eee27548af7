// plinkwell-cli uiset: the eight matched interface cues of a source recipe or of trait
// labels, at the export setting and shared level, and the archive "Download ZIP" makes.
#include <cmath>
#include <iostream>

#include "args.h"
#include "commands.h"
#include "engine/recipes/recipe_json.h"
#include "engine/seeds.h"
#include "engine/voices.h"
#include "engine/wav/wav.h"
#include "files.h"
#include "reference/family.h"
#include "reference/family_level.h"
#include "reference/family_texts.h"
#include "reference/stored_zip.h"
#include "reference/traits.h"
#include "reference_commands.h"

namespace plinkwell::cli {

int runUiset(std::span<const std::string> words) {
  auto args = parseArgs(words, {"--traits", "--seed", "--rate", "--depth", "--level", "-o"}, {"--normalize", "--zip"});
  if (!args) return fail(args.error());
  auto out = args->value("-o");
  if (!out) return fail("uiset: -o DIR is required");
  const bool fromTraits = args->has("--traits");
  if (fromTraits == (args->positional.size() == 1) || args->positional.size() > 1)
    return fail("uiset: expected one recipe file (or -) or --traits, not both");
  if (args->has("--normalize") && args->has("--level"))
    return fail("uiset: --normalize and --level exclude each other");
  auto rateArg = args->integer("--rate", defaultExportSettings.rate, 1, 1000000);
  auto depthArg = args->integer("--depth", defaultExportSettings.depth, 1, 64);
  auto seedArg = args->integer("--seed", 0, 0, 4294967295LL);
  auto levelArg = args->number("--level", 0, -1e6, 1e6);
  if (!rateArg) return fail(rateArg.error());
  if (!depthArg) return fail(depthArg.error());
  if (!seedArg) return fail(seedArg.error());
  if (!levelArg) return fail(levelArg.error());
  const ExportSettings settings{static_cast<int>(*rateArg), static_cast<int>(*depthArg)};
  if (!isExportRate(settings.rate)) return fail("--rate: expected 8000, 11025, 22050, 32000, 44100, 48000 or 96000");
  if (!isExportDepth(settings.depth)) return fail("--depth: expected 8, 16, 24 or 32");

  // The studio draws one seed for a reference's base recipe first, then eight for the members.
  const int draws = fromTraits ? 9 : 8;
  std::vector<uint32_t> s;
  if (args->has("--seed"))
    for (int i = 0; i < draws; ++i) s.push_back(static_cast<uint32_t>(*seedArg + i));
  else
    s = seeds(draws);
  Patch source;
  std::string done;
  if (fromTraits) {
    auto traits = parseTraitList(*args->value("--traits"));
    if (!traits) return fail("--traits: " + traits.error());
    source = referenceFamilyBase(*traits, s[0]);
    s.erase(s.begin());
    done = familyTexts.builtFromReference.en;
  } else {
    auto recipe = readRecipeArg(args->positional[0]);
    if (!recipe) return fail(recipe.error());
    source = *recipe;
    const int v = voiceIndex(source.voice);
    done = std::string(v >= 0 ? voices()[static_cast<size_t>(v)].label.en : std::string_view(source.voice)) +
           std::string(familyTexts.builtFromRecipeAfter.en);
  }
  const std::vector<Entry> set =
      buildFamily(source, std::span<const uint32_t, familySize>(s.data(), familySize), Lang::en);

  std::vector<std::span<const float>> channels;
  for (const Entry& e : set) channels.emplace_back(e.data);
  const double peak = familyPeak(channels, settings.rate).value_or(0);
  FamilyLevel level;
  std::string levelMessage;
  if (args->has("--normalize") || args->has("--level")) {
    const auto change =
        changeFamilyLevel(level, args->has("--normalize") ? FamilyLevelAction::normalize : FamilyLevelAction::manual,
                          *levelArg, peak, Lang::en);
    level = change.level;
    levelMessage = change.message;
  }
  const double gainDb = familyGainDb(level, peak);
  const double scale = std::pow(10, gainDb / 20);

  auto folder = makeFolder(*out);
  if (!folder) return fail(folder.error());
  std::vector<ZipEntry> archive;
  nlohmann::ordered_json printed;
  printed["gainDb"] = jsonNumber(gainDb);
  printed["peak"] = familyPeakText(peak, gainDb, Lang::en);
  printed["members"] = nlohmann::ordered_json::array();
  for (int i = 0; i < familySize; ++i) {
    const Entry& e = set[static_cast<size_t>(i)];
    WavResult wav = exportWav(e, settings, scale);
    if (!wav.ok()) return fail(wav.error);
    const std::string name = familyFileName(i);
    auto wrote = writeBytes(*out + "/" + name, wav.bytes);
    if (!wrote) return fail(wrote.error());
    printed["members"].push_back(
        {{"file", name}, {"id", e.id}, {"description", e.description}, {"recipe", recipeToJson(e.p)}});
    archive.push_back({name, std::move(wav.bytes)});
  }
  if (args->has("--zip")) {
    auto wrote = writeBytes(*out + "/Vantorel_UI_SFX_Set.zip", storedZip(archive));
    if (!wrote) return fail(wrote.error());
  }
  std::cerr << done << '\n';
  if (!levelMessage.empty()) std::cerr << levelMessage << '\n';
  std::cout << printed.dump(2) << '\n';
  return 0;
}

}  // namespace plinkwell::cli
