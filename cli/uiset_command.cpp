// plinkwell-cli uiset: the eight matched interface cues of a source recipe, of a project's
// mix (as mix M) or of trait labels, at the export setting and shared level, and the archive
// "Download ZIP" makes.
#include <cmath>
#include <iostream>
#include <optional>

#include "args.h"
#include "commands.h"
#include "engine/loudness/loudness_json.h"
#include "engine/recipes/recipe_json.h"
#include "engine/seeds.h"
#include "engine/voices.h"
#include "engine/wav/wav.h"
#include "files.h"
#include "layer_commands.h"
#include "layers/finish.h"
#include "layers/layer_messages.h"
#include "layers/project.h"
#include "reference/family.h"
#include "reference/family_level.h"
#include "reference/family_loudness.h"
#include "reference/family_mix.h"
#include "reference/family_texts.h"
#include "reference/stored_zip.h"
#include "reference/traits.h"
#include "reference_commands.h"

namespace plinkwell::cli {
namespace {

/// The options once read and checked.
struct SetOptions {
  std::string folder;
  ExportSettings settings;
  Lang lang = Lang::en;
  std::vector<uint32_t> seeds;  ///< from --traits: the base recipe's first, then the members'
  std::optional<FamilyLevelAction> levelAction;
  double levelDb = 0;
  bool matchLoudness = false;  ///< each member's own gain first, so that all sound equally loud
};

/// What the set is built from: a recipe (from the traits or a file), or a project's mix as
/// mix M would hold it after "Send to Finish"; with the studio's line saying so.
struct SetSource {
  std::optional<Patch> recipe;
  std::optional<Studio> mixM;
  std::string built;
};

/// One member as it is written: its channels (one, or left and right), names, and what else
/// the printed record says of it.
struct Member {
  // One inner vector per channel; exportWav later receives a span for each, so their number
  // decides between mono and stereo.
  std::vector<std::vector<float>> samples;
  std::string id;
  std::string description;
  // Extra keys for the printed record: recipe for a member built from a recipe, role and familyMix
  // for one built from a mix.
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
};

/// A project file names its app; a recipe has no such member.
bool isProjectText(std::string_view text) {
  // The parse error is dropped on purpose: text that is not an object with an app member goes to
  // parseRecipe, whose message the user then sees.
  std::string error;
  const Json j = parseJsonText(text, projectDepthLimit, error);
  return j.is_object() && j.contains("app");
}

/// `text` with the first `{name}` replaced by `value`.
std::string filled(std::string text, std::string_view name, std::string_view value) {
  const std::string mark = "{" + std::string(name) + "}";
  if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
  return text;
}

std::string builtFromMixText(size_t layers, bool stereo, Lang lang) {
  const std::string text = filled(std::string(familyTexts.builtFromMix(lang)), "layers", std::to_string(layers));
  return filled(text, "format", (stereo ? familyTexts.stereo : familyTexts.mono)(lang));
}

Result<SetOptions> readOptions(const Args& args) {
  using R = Result<SetOptions>;
  SetOptions o;
  auto folder = args.outputFolder("uiset");
  if (!folder) return R::failure(folder.error());
  o.folder = *folder;
  const bool fromTraits = args.has("--traits");
  if (fromTraits == (args.positional.size() == 1) || args.positional.size() > 1)
    return R::failure("uiset: expected one recipe or project file (or -) or --traits, not both");
  if (args.has("--normalize") && args.has("--level"))
    return R::failure("uiset: --normalize and --level exclude each other");
  auto rate = args.integer("--rate", defaultExportSettings.rate, 1, 1000000);
  auto depth = args.integer("--depth", defaultExportSettings.depth, 1, 64);
  auto seed = args.integer("--seed", 0, 0, 4294967295LL);
  auto level = args.number("--level", 0, -1e6, 1e6);
  auto lang = args.lang();
  for (const std::string* e : {&rate.error(), &depth.error(), &seed.error(), &level.error(), &lang.error()})
    if (!e->empty()) return R::failure(*e);
  o.settings = {static_cast<int>(*rate), static_cast<int>(*depth)};
  if (auto refusal = exportSettingsRefusal(o.settings)) return R::failure(*refusal);
  o.lang = *lang;
  if (args.has("--normalize")) o.levelAction = FamilyLevelAction::normalize;
  if (args.has("--level")) o.levelAction = FamilyLevelAction::manual;
  o.levelDb = *level;
  const std::string match = args.value("--match").value_or("peak");
  if (match != "peak" && match != "loudness") return R::failure("--match: expected peak or loudness");
  o.matchLoudness = match == "loudness";
  // The studio draws one seed for a reference's base recipe first, then eight for the members.
  const int draws = fromTraits ? familySize + 1 : familySize;
  if (args.has("--seed"))
    for (int i = 0; i < draws; ++i) o.seeds.push_back(static_cast<uint32_t>(*seed + i));
  else
    o.seeds = plinkwell::seeds(draws);
  return o;
}

/// The source named by the arguments; from --traits it takes the first seed, which is then
/// dropped so that the members' seeds come first.
Result<SetSource> readSource(const Args& args, SetOptions& o) {
  using R = Result<SetSource>;
  SetSource source;
  if (args.has("--traits")) {
    auto traits = parseTraitList(*args.value("--traits"));
    if (!traits) return R::failure("--traits: " + traits.error());
    source.recipe = referenceFamilyBase(*traits, o.seeds[0]);
    o.seeds.erase(o.seeds.begin());
    source.built = familyTexts.builtFromReference(o.lang);
    return source;
  }
  const std::string& path = args.positional[0];
  auto text = readInput(path, {"a recipe or project file", projectSizeLimit});
  if (!text) return R::failure(text.error());
  if (isProjectText(*text)) {
    auto studio = openProject(*text, o.lang, o.seeds[0], args.has("--strict"));
    if (!studio) return R::failure(displayPath(path) + ": " + studio.error());
    if (studio->layers.empty() || !(measureMixPeak(renderMix(*studio)) > 0))
      return R::failure(displayPath(path) + ": " + std::string(layerMessages::nothingAudible(o.lang)));
    source.built = builtFromMixText(studio->layers.size(), studio->stereo(), o.lang);
    source.mixM = std::move(studio.value());
    return source;
  }
  auto parsed = readRecipeText(*text, path, args.has("--strict"));
  if (!parsed) return R::failure(parsed.error());
  const int v = voiceIndex(parsed->voice);
  source.built =
      std::string(v >= 0 ? voices()[static_cast<size_t>(v)].label(o.lang) : std::string_view(parsed->voice)) +
      std::string(familyTexts.builtFromRecipeAfter(o.lang));
  source.recipe = std::move(parsed.value());
  return source;
}

std::vector<Member> buildMembers(const SetSource& source, const SetOptions& o) {
  std::vector<Member> set;
  if (source.recipe) {
    const auto seeds = std::span<const uint32_t, familySize>(o.seeds.data(), familySize);
    for (Entry& e : buildFamily(*source.recipe, seeds, o.lang))
      set.push_back({{std::move(e.data)}, e.id, e.description, {{"recipe", recipeToJson(e.p)}}});
    return set;
  }
  for (int i = 0; i < familySize; ++i) {
    MixFamilyMember m = makeMixFamily(*source.mixM, i, o.seeds[static_cast<size_t>(i)]);
    Member one{{}, m.id, std::string(familyMembers()[static_cast<size_t>(i)].name(o.lang)), {}};
    one.samples = m.audio.stereo ? std::vector<std::vector<float>>{std::move(m.audio.left), std::move(m.audio.right)}
                                 : std::vector<std::vector<float>>{std::move(m.audio.data)};
    one.fields["role"] = std::string(m.role);
    one.fields["familyMix"] = studioToJson(m.familyMix);
    set.push_back(std::move(one));
  }
  return set;
}

/// The set's shared gain as Finish's level control of the UI set decides it.
struct SetLevel {
  double peak = 0;
  double gainDb = 0;
  std::string message;                     ///< the level control's line; empty without --normalize or --level
  std::optional<FamilyLoudness> loudness;  ///< with --match loudness: each member's own gain
};

double memberGainDb(const SetLevel& level, size_t i) { return level.loudness ? level.loudness->memberGainDb[i] : 0; }

SetLevel setLevel(const std::vector<Member>& set, const SetOptions& o) {
  SetLevel out;
  if (o.matchLoudness) {
    std::vector<std::vector<std::span<const float>>> members;
    for (const Member& m : set) members.emplace_back(m.samples.begin(), m.samples.end());
    out.loudness = matchFamilyLoudness(members);
  }
  // The set's peak at the export rate, each member at its own gain.
  for (size_t i = 0; i < set.size(); ++i) {
    const std::vector<std::span<const float>> channels(set[i].samples.begin(), set[i].samples.end());
    const double peak = familyPeak(channels, o.settings.rate).value_or(0);
    out.peak = std::max(out.peak, peak * std::pow(10, memberGainDb(out, i) / 20));
  }
  FamilyLevel level;
  if (o.levelAction) {
    auto change = changeFamilyLevel(level, *o.levelAction, o.levelDb, out.peak, o.lang);
    level = change.level;
    out.message = std::move(change.message);
  }
  out.gainDb = familyGainDb(level, out.peak);
  return out;
}

/// Writes the eight WAVs (and the archive with --zip); the result is what goes to standard
/// output: the written files with their cues' names, or with --json the set's record.
Result<std::string> writeSet(const std::vector<Member>& set, const SetLevel& level, const SetOptions& o,
                             const Args& args) {
  using R = Result<std::string>;
  auto folder = makeFolder(o.folder);
  if (!folder) return R::failure(folder.error());
  std::vector<ZipEntry> archive;
  std::string summary;
  nlohmann::ordered_json record;
  record["gainDb"] = jsonNumber(level.gainDb);
  record["peak"] = familyPeakText(level.peak, level.gainDb, o.lang);
  record["match"] = level.loudness ? "loudness" : "peak";
  record["members"] = nlohmann::ordered_json::array();
  for (int i = 0; i < familySize; ++i) {
    const Member& m = set[static_cast<size_t>(i)];
    const std::vector<std::span<const float>> member(m.samples.begin(), m.samples.end());
    const double memberDb = memberGainDb(level, static_cast<size_t>(i));
    WavResult wav = exportWav(member, o.settings, std::pow(10, (level.gainDb + memberDb) / 20));
    if (!wav.ok()) return R::failure(wav.error);
    const std::string name = familyFileName(i);
    const std::string path = o.folder + "/" + name;
    if (auto wrote = writeBytes(path, wav.bytes); !wrote) return R::failure(wrote.error());
    summary += path + "  " + m.description + "\n";
    nlohmann::ordered_json one = {{"file", name}, {"id", m.id}, {"description", m.description}};
    if (level.loudness) {
      one["matchGainDb"] = jsonNumber(memberDb);
      one["loudness"] = loudnessToJson(level.loudness->figures[static_cast<size_t>(i)]);
    }
    for (const auto& [key, value] : m.fields.items()) one[key] = value;
    record["members"].push_back(std::move(one));
    archive.push_back({name, std::move(wav.bytes)});
  }
  if (args.has("--zip")) {
    const std::string path = o.folder + "/Vantorel_UI_SFX_Set.zip";
    if (auto wrote = writeBytes(path, storedZip(archive)); !wrote) return R::failure(wrote.error());
    summary += path + "\n";
  }
  return args.has("--json") ? record.dump(2) + "\n" : summary;
}

}  // namespace

int runUiset(const Args& args) {
  auto read = readOptions(args);
  if (!read) return fail(read.error());
  SetOptions& options = read.value();
  auto source = readSource(args, options);
  if (!source) return fail(source.error());
  const std::vector<Member> set = buildMembers(*source, options);
  const SetLevel level = setLevel(set, options);
  auto printed = writeSet(set, level, options, args);
  if (!printed) return fail(printed.error());
  std::cerr << source->built << '\n';
  if (level.loudness) std::cerr << familyLoudnessText(level.loudness->matchedLufs + level.gainDb, options.lang) << '\n';
  if (!level.message.empty()) std::cerr << level.message << '\n';
  std::cerr << familyPeakText(level.peak, level.gainDb, options.lang) << '\n';
  return print(*printed);
}

}  // namespace plinkwell::cli
