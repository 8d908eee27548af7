/*
 * Reads project text from a path under the project size limit and turns it into a Studio for the
 * commands that work on projects. Ids come from a word source passed to the reader, and the
 * caller's optional seed decides whether they repeat from run to run.
 */
#include "engine/rng.h"
#include "engine/seeds.h"
#include "files.h"
#include "layer_commands.h"
#include "layers/layer_messages.h"
#include "layers/project.h"

namespace plinkwell::cli {

Result<std::string> readProjectFile(const std::string& path) {
  return readInput(path, {"a project file", projectSizeLimit});
}

Result<Studio> openProject(std::string_view text, Lang lang, std::optional<uint32_t> seed, bool strict) {
  WordSource words;
  if (seed) {
    // A draw of 0.5 becomes 2147483648. The lambda owns its generator and is mutable so that each
    // call moves it on.
    words = [r = rng(*seed)]() mutable { return static_cast<uint32_t>(r() * 4294967296.0); };
  } else {
    words = [] { return seeds(1).at(0); };
  }
  ReadWarnings warnings;
  // Without strict the reader gets a null pointer, so warnings is still empty when heedWarnings
  // sees it.
  auto studio = readProject(text, lang, words, nullptr, strict ? &warnings : nullptr);
  if (!studio) return Result<Studio>::failure(std::string(layerMessages::openFailed(lang)) + studio.error());
  auto heeded = heedWarnings(warnings, strict);
  if (!heeded) return Result<Studio>::failure(std::string(layerMessages::openFailed(lang)) + heeded.error());
  return studio;
}

}  // namespace plinkwell::cli
