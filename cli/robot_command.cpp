// Prints the three candidates of guess --turn for TEXT: bank, entry, name and recipe each.
#include "robot_command.h"

#include <nlohmann/json.hpp>

#include "args.h"
#include "commands.h"
#include "engine/json/json_reader.h"
#include "engine/recipes/recipe_json.h"
#include "mascot/robot_catalog.h"
#include "mascot/robot_guess.h"
#include "text/text_chars.h"
#include "typed_text.h"

namespace plinkwell::cli {

int runRobot(const Args& args) {
  if (args.positional.empty()) return fail("robot: TEXT is required");
  const auto langArg = args.lang();
  if (!langArg) return fail(langArg.error());
  const Lang lang = *langArg;
  auto turn = args.integer("--turn", 0, 0, robotBankSize - 1);
  if (!turn) return fail(turn.error());
  // The default -1 lies outside the allowed 0 to 4294967295, so setSeeds can tell a missing seed
  // from any given one.
  auto seedArg = args.integer("--seed", -1, 0, 4294967295LL);
  if (!seedArg) return fail(seedArg.error());
  auto pacing = args.number("--pacing", 1, 0, 100);
  if (!pacing) return fail(pacing.error());

  // The positional words are joined, so a text of several words needs no quotes. Refusal and guess
  // both work on the normalised form.
  const std::string text = normalisedText(joinedWords(args.positional));
  if (auto refusal = robotRefusal(text, lang)) return fail(*refusal);
  const std::array<uint32_t, 3> seeds = args.setSeeds(*seedArg);
  // With the same text, turn, seeds and pacing as inputs, --turn and --seed are what vary the
  // picks for one text.
  const auto picks = robotGuess(decodeUtf8(text), static_cast<int>(*turn), seeds, *pacing);
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const RobotPick& pick : picks) {
    // A pick carries indexes, not the entry: slot selects the bank and variant the entry in it, so
    // both must lie within the catalog.
    const RobotEntry& entry = robotCatalog()[static_cast<size_t>(pick.slot)][static_cast<size_t>(pick.variant)];
    // ordered_json keeps keys in the order they are assigned, so reordering these lines changes
    // the output.
    nlohmann::ordered_json one;
    one["slot"] = pick.slot;
    one["variant"] = pick.variant;
    one["description"] = std::string(entry.name(lang));
    one["p"] = recipeToJson(pick.p);
    out.push_back(std::move(one));
  }
  // By default dump throws on invalid UTF-8; the replace handler writes a replacement character
  // instead.
  return print(out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

}  // namespace plinkwell::cli
