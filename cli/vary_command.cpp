// plinkwell-cli vary RECIPE --amount A --seed S --index I [--bold]
#include "args.h"
#include "commands.h"
#include "engine/recipes/recipe_json.h"
#include "engine/variations.h"
#include "files.h"

namespace plinkwell::cli {

// Checks the options before reading the recipe, so a bad number is reported without waiting on
// standard input. Of several bad numbers, the first in the order amount, seed, index is named.
int runVary(const Args& args) {
  if (args.positional.size() != 1) return fail("vary: expected one recipe file or - for standard input");
  for (const char* flag : {"--amount", "--seed", "--index"})
    if (!args.has(flag)) return fail(std::string("vary: ") + flag + " is required");
  auto amount = args.number("--amount", 65, 10, 100);
  auto seed = args.integer("--seed", 0, 0, 4294967295LL);
  // The bounds make the later casts lossless: the seed's upper limit is the largest uint32_t, and
  // the index can only be 0, 1 or 2.
  auto index = args.integer("--index", 0, 0, 2);
  for (const std::string* e : {&amount.error(), &seed.error(), &index.error()})
    if (!e->empty()) return fail(*e);
  auto base = readRecipeArg(args.positional[0], args.has("--strict"));
  if (!base) return fail(base.error());
  const Patch p = mutate(*base, *amount, static_cast<uint32_t>(*seed), static_cast<int>(*index), args.has("--bold"));
  auto written = writeStandardOutput(recipeToJson(p).dump(2) + "\n");
  return written ? 0 : fail(written.error());
}

}  // namespace plinkwell::cli
