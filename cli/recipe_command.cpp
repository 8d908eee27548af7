// plinkwell-cli recipe KIND [--voice V] [--pitch P] [--length PCT] [--seed S] [--pattern N]
#include "args.h"
#include "commands.h"
#include "engine/classic_patch.h"
#include "engine/kinds.h"
#include "engine/pattern_bank.h"
#include "engine/recipes/recipe_json.h"
#include "engine/voices.h"
#include "files.h"

namespace plinkwell::cli {

int runRecipe(const Args& args) {
  if (args.positional.size() != 1) return fail("recipe: expected one purpose, e.g. plinkwell-cli recipe coin");
  const std::string& kind = args.positional[0];
  // Purpose and voice are checked by name here, before either reaches the patch builders.
  if (!findKind(kind)) return fail("unknown purpose " + quotedText(kind));
  const std::string voice = args.value("--voice").value_or("pulse");
  if (voiceIndex(voice) < 0) return fail("--voice: unknown voice " + quotedText(voice));
  auto pitch = args.number("--pitch", 0, -30, 30);
  auto length = args.number("--length", 100, 50, 200);
  auto seed = args.integer("--seed", 1, 0, 4294967295LL);
  // The default 0 lies outside 1 to 12 and is never used, as the pattern is read only when the
  // option is present.
  auto pattern = args.integer("--pattern", 0, 1, 12);
  // All four are parsed first, then the first error in this order is reported. An empty error
  // string means success, so the values may be dereferenced after the loop.
  for (const std::string* e : {&pitch.error(), &length.error(), &seed.error(), &pattern.error()})
    if (!e->empty()) return fail(*e);
  const auto s = static_cast<uint32_t>(*seed);
  // Patterns count from 1 on the command line and from 0 in the call: --pattern 3 passes 2.
  const Patch p = args.has("--pattern") ? patternPatch(kind, voice, *pitch, *length, s, static_cast<int>(*pattern - 1))
                                        : patch(kind, voice, *pitch, *length, s);
  auto written = writeStandardOutput(recipeToJson(p).dump(2) + "\n");
  return written ? 0 : fail(written.error());
}

}  // namespace plinkwell::cli
