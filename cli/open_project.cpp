#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "engine/rng.h"
#include "engine/seeds.h"
#include "layer_commands.h"
#include "layers/layer_messages.h"
#include "layers/project.h"

namespace plinkwell::cli {

Result<std::string> readProjectFile(const std::string& path) {
  using R = Result<std::string>;
  std::string text;
  // One byte past the limit tells an oversized file without reading it all.
  const size_t cap = projectSizeLimit + 1;
  if (path == "-") {
    std::istreambuf_iterator<char> it(std::cin), end;
    while (it != end && text.size() < cap) text.push_back(*it++);
  } else {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return R::failure(path + ": is a folder, not a project file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return R::failure(path + ": cannot open");
    text.resize(cap);
    in.read(text.data(), static_cast<std::streamsize>(cap));
    text.resize(static_cast<size_t>(in.gcount()));
  }
  return text;
}

Result<Studio> openProject(std::string_view text, Lang lang, std::optional<uint32_t> seed) {
  WordSource words;
  if (seed) {
    words = [r = rng(*seed)]() mutable { return static_cast<uint32_t>(r() * 4294967296.0); };
  } else {
    words = [] { return seeds(1).at(0); };
  }
  auto studio = readProject(text, lang, words);
  if (!studio) return Result<Studio>::failure(std::string(layerMessages::openFailed(lang)) + studio.error());
  return studio;
}

}  // namespace plinkwell::cli
