#include "files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "engine/recipes/recipe_json.h"

namespace plinkwell::cli {

Result<Patch> readRecipeArg(const std::string& path) {
  std::string text;
  // One byte past the limit is enough to tell an oversized file without reading it all.
  const size_t cap = recipeTextLimit + 1;
  if (path == "-") {
    std::istreambuf_iterator<char> it(std::cin), end;
    while (it != end && text.size() < cap) text.push_back(*it++);
  } else {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
      return Result<Patch>::failure(path + ": is a folder, not a recipe file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result<Patch>::failure(path + ": cannot open");
    text.resize(cap);
    in.read(text.data(), static_cast<std::streamsize>(cap));
    text.resize(static_cast<size_t>(in.gcount()));
  }
  Result<Patch> r = parseRecipe(text);
  if (!r) return Result<Patch>::failure((path == "-" ? std::string("standard input") : path) + ": " + r.error());
  return r;
}

Result<bool> writeBytes(const std::string& path, std::span<const uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return Result<bool>::failure(path + ": cannot write");
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) return Result<bool>::failure(path + ": write failed");
  return true;
}

Result<bool> writeText(const std::string& path, const std::string& text) {
  return writeBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

Result<bool> makeFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec || !std::filesystem::is_directory(path, ec)) return Result<bool>::failure(path + ": cannot create folder");
  return true;
}

}  // namespace plinkwell::cli
