// plinkwell-cli render-all DIR_OR_LIST -o DIR [--rate R] [--depth D] [--jobs N]
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

#include "args.h"
#include "commands.h"
#include "engine/json/json_reader.h"
#include "engine/synth.h"
#include "engine/wav/wav.h"
#include "files.h"
#include "jobs.h"

namespace plinkwell::cli {
namespace {

namespace fs = std::filesystem;

/// A list of recipe paths, one a line: far more than any batch names.
constexpr size_t listTextLimit = 16u << 20;

/// The recipe files named by `source`: every .json file in it when it is a folder (in name
/// order), otherwise the lines of the list file, blank ones skipped, relative paths taken
/// from the list's own folder.
Result<std::vector<std::string>> recipePaths(const std::string& source) {
  std::error_code ec;
  std::vector<std::string> paths;
  if (fs::is_directory(source, ec)) {
    for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec))
      if (it->path().extension() == ".json" && !it->is_directory(ec)) paths.push_back(it->path().string());
    if (ec) return Result<std::vector<std::string>>::failure(displayPath(source) + ": cannot read folder");
    std::sort(paths.begin(), paths.end());
    if (paths.empty())
      return Result<std::vector<std::string>>::failure(displayPath(source) + ": no recipe .json files in the folder");
    return paths;
  }
  auto list = readInput(source, {"a list file", listTextLimit});
  if (!list) return Result<std::vector<std::string>>::failure(list.error());
  if (list->size() > listTextLimit)
    return Result<std::vector<std::string>>::failure(displayPath(source) + ": larger than " + sizeText(listTextLimit));
  const fs::path from = fs::path(source).parent_path();
  std::istringstream lines(*list);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    const fs::path p(line);
    paths.push_back(p.is_absolute() ? p.string() : (from / p).string());
  }
  if (paths.empty())
    return Result<std::vector<std::string>>::failure(displayPath(source) + ": the list names no recipe files");
  return paths;
}

}  // namespace

int runRenderAll(const Args& args) {
  if (args.positional.size() != 1) return fail("render-all: expected one folder of recipes or one list file");
  auto dir = args.outputFolder("render-all");
  if (!dir) return fail(dir.error());
  auto rateArg = args.integer("--rate", defaultExportSettings.rate, 1, 1000000);
  auto depthArg = args.integer("--depth", defaultExportSettings.depth, 1, 64);
  auto jobs = jobCount(args);
  if (!rateArg) return fail(rateArg.error());
  if (!depthArg) return fail(depthArg.error());
  if (!jobs) return fail(jobs.error());
  const ExportSettings settings{static_cast<int>(*rateArg), static_cast<int>(*depthArg)};
  if (auto refusal = exportSettingsRefusal(settings)) return fail(*refusal);

  auto paths = recipePaths(args.positional[0]);
  if (!paths) return fail(paths.error());
  // Every recipe is read and every name checked before anything is written, so a bad
  // input leaves the output folder as it was.
  std::vector<std::string> targets;
  std::map<std::string, std::string> taken;  // WAV name -> the recipe that writes it
  for (const std::string& path : *paths) {
    const std::string name = fs::path(path).stem().string() + ".wav";
    auto [at, fresh] = taken.emplace(name, path);
    if (!fresh)
      return fail(displayPath(path) + " and " + displayPath(at->second) + " would both write " + quotedText(name));
    targets.push_back((fs::path(*dir) / name).string());
  }
  std::vector<std::optional<Patch>> recipes(paths->size());
  auto read = forEachItem(recipes.size(), *jobs, [&](size_t i) -> std::string {
    auto recipe = readRecipeArg((*paths)[i], args.has("--strict"));
    if (!recipe) return recipe.error();
    recipes[i] = std::move(recipe.value());
    return {};
  });
  if (!read) return fail(read.error());
  auto made = makeFolder(*dir);
  if (!made) return fail(made.error());

  auto done = forEachItem(recipes.size(), *jobs, [&](size_t i) -> std::string {
    const std::vector<float> samples = synth(*recipes[i]);
    const std::span<const float> mono(samples);
    WavResult wav = exportWav(std::span<const std::span<const float>>(&mono, 1), settings);
    if (!wav.ok()) return displayPath(targets[i]) + ": " + wav.error;
    auto written = writeBytes(targets[i], wav.bytes);
    return written ? std::string() : written.error();
  });
  return done ? 0 : fail(done.error());
}

}  // namespace plinkwell::cli
