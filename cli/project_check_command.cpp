// plinkwell-cli project-check PROJECT.json [--lang en|ja] [--seed S]
#include "args.h"
#include "commands.h"
#include "engine/json/json_reader.h"
#include "layer_commands.h"
#include "layers/project.h"

namespace plinkwell::cli {

int runProjectCheck(const Args& args) {
  if (args.positional.size() != 1) return fail("project-check: expected one project file or - for standard input");
  const auto lang = args.lang();
  if (!lang) return fail(lang.error());
  // The default 0 is never used as a seed; has("--seed") below tells an absent option from an
  // explicit --seed 0.
  auto seed = args.integer("--seed", 0, 0, 4294967295LL);
  if (!seed) return fail(seed.error());
  // With a seed the ids repeat between runs; nullopt makes openProject draw fresh ones.
  const std::optional<uint32_t> idSeed =
      args.has("--seed") ? std::optional<uint32_t>(static_cast<uint32_t>(*seed)) : std::nullopt;

  auto text = readProjectFile(args.positional[0]);
  if (!text) return fail(text.error());
  auto studio = openProject(*text, *lang, idSeed, args.has("--strict"));
  if (!studio) return refuse(studio.error());
  // The output is the opened studio written back as project text, not a copy of the input.
  return print(projectText(*studio));
}

}  // namespace plinkwell::cli
