// plinkwell-cli uiset: the eight matched interface cues of a source recipe, of a project's
// mix (as mix M) or of trait labels, at the export setting and shared level, and the archive
// "Download ZIP" makes.
#include <cmath>
#include <iostream>
#include <optional>

#include "args.h"
#include "commands.h"
#include "engine/recipes/recipe_json.h"
#include "engine/seeds.h"
#include "engine/voices.h"
#include "engine/wav/wav.h"
#include "files.h"
#include "layer_commands.h"
#include "layers/finish.h"
#include "layers/project.h"
#include "reference/family.h"
#include "reference/family_level.h"
#include "reference/family_mix.h"
#include "reference/family_texts.h"
#include "reference/stored_zip.h"
#include "reference/traits.h"
#include "reference_commands.h"

namespace plinkwell::cli {
namespace {

/// One member as it is written: its channels (one, or left and right), names, and what else
/// the printed record says of it.
struct Member {
  std::vector<std::vector<float>> samples;
  std::string id;
  std::string description;
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
};

/// A project file names its app; a recipe has no such member.
bool isProjectText(std::string_view text) {
  std::string error;
  const Json j = parseJsonText(text, projectDepthLimit, error);
  return j.is_object() && j.contains("app");
}

}  // namespace

int runUiset(std::span<const std::string> words) {
  auto args = parseArgs(words, {"--traits", "--seed", "--rate", "--depth", "--level", "-o"},
                        {"--normalize", "--zip", "--strict"});
  if (!args) return fail(args.error());
  auto out = args->value("-o");
  if (!out) return fail("uiset: -o DIR is required");
  const bool fromTraits = args->has("--traits");
  if (fromTraits == (args->positional.size() == 1) || args->positional.size() > 1)
    return fail("uiset: expected one recipe or project file (or -) or --traits, not both");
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
  // What the set is built from: a recipe (from the traits or a file), or a project's mix as
  // mix M would hold it after "Send to Finish".
  std::optional<Patch> recipe;
  std::optional<Studio> mixM;
  std::string done;
  if (fromTraits) {
    auto traits = parseTraitList(*args->value("--traits"));
    if (!traits) return fail("--traits: " + traits.error());
    recipe = referenceFamilyBase(*traits, s[0]);
    s.erase(s.begin());
    done = familyTexts.builtFromReference.en;
  } else {
    const std::string& path = args->positional[0];
    auto text = readInput(path, {"a recipe or project file", projectSizeLimit});
    if (!text) return fail(text.error());
    if (isProjectText(*text)) {
      auto studio = openProject(*text, Lang::en, s[0], args->has("--strict"));
      if (!studio) return fail(displayPath(path) + ": " + studio.error());
      if (studio->layers.empty() || !(measureMixPeak(renderMix(*studio)) > 0))
        return fail(displayPath(path) + ": Nothing is audible in this mix. Check mute and solo.");
      done = "Mix M: " + std::to_string(studio->layers.size()) + " layers used to generate " +
             std::to_string(familySize) + (studio->stereo() ? " stereo" : " mono") + " sounds.";
      mixM = std::move(studio.value());
    } else {
      auto parsed = readRecipeText(*text, path, args->has("--strict"));
      if (!parsed) return fail(parsed.error());
      recipe = std::move(parsed.value());
      const int v = voiceIndex(recipe->voice);
      done = std::string(v >= 0 ? voices()[static_cast<size_t>(v)].label.en : std::string_view(recipe->voice)) +
             std::string(familyTexts.builtFromRecipeAfter.en);
    }
  }

  std::vector<Member> set;
  if (recipe) {
    for (Entry& e : buildFamily(*recipe, std::span<const uint32_t, familySize>(s.data(), familySize), Lang::en))
      set.push_back({{std::move(e.data)}, e.id, e.description, {{"recipe", recipeToJson(e.p)}}});
  } else {
    for (int i = 0; i < familySize; ++i) {
      MixFamilyMember m = makeMixFamily(*mixM, i, s[static_cast<size_t>(i)]);
      Member one{{}, m.id, std::string(familyMembers()[static_cast<size_t>(i)].name.en), {}};
      one.samples = m.audio.stereo ? std::vector<std::vector<float>>{std::move(m.audio.left), std::move(m.audio.right)}
                                   : std::vector<std::vector<float>>{std::move(m.audio.data)};
      one.fields["role"] = std::string(m.role);
      one.fields["familyMix"] = studioToJson(m.familyMix);
      set.push_back(std::move(one));
    }
  }

  std::vector<std::span<const float>> channels;
  for (const Member& m : set)
    for (const std::vector<float>& c : m.samples) channels.emplace_back(c);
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
    const Member& m = set[static_cast<size_t>(i)];
    std::vector<std::span<const float>> member(m.samples.begin(), m.samples.end());
    WavResult wav = exportWav(member, settings, scale);
    if (!wav.ok()) return fail(wav.error);
    const std::string name = familyFileName(i);
    auto wrote = writeBytes(*out + "/" + name, wav.bytes);
    if (!wrote) return fail(wrote.error());
    nlohmann::ordered_json one = {{"file", name}, {"id", m.id}, {"description", m.description}};
    for (const auto& [key, value] : m.fields.items()) one[key] = value;
    printed["members"].push_back(std::move(one));
    archive.push_back({name, std::move(wav.bytes)});
  }
  if (args->has("--zip")) {
    auto wrote = writeBytes(*out + "/Vantorel_UI_SFX_Set.zip", storedZip(archive));
    if (!wrote) return fail(wrote.error());
  }
  std::cerr << done << '\n';
  if (!levelMessage.empty()) std::cerr << levelMessage << '\n';
  return print(printed.dump(2) + "\n");
}

}  // namespace plinkwell::cli
