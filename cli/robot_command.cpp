// Prints the three candidates of guess --turn for TEXT: bank, entry, name and recipe each.
#include "robot_command.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "args.h"
#include "commands.h"
#include "engine/json/json_reader.h"
#include "engine/recipes/recipe_json.h"
#include "mascot/robot_catalog.h"
#include "mascot/robot_guess.h"
#include "text/text_chars.h"

namespace plinkwell::cli {

namespace {

/// The text as the page hands it over: NFKC-normalised (invalid bytes as U+FFFD) and trimmed.
std::u32string pageText(const std::string& raw) {
  const std::string valid = encodeUtf8(decodeUtf8(raw));
  // utf8proc_NFKC returns memory from malloc, hence the std::free deleter. It gives null on
  // failure, and the text is then used without normalisation. It reads up to the first NUL, so
  // anything after one is dropped.
  std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> nfkc(
      utf8proc_NFKC(reinterpret_cast<const utf8proc_uint8_t*>(valid.c_str())), &std::free);
  const std::string text = nfkc ? std::string(reinterpret_cast<const char*>(nfkc.get())) : valid;
  // Trimming follows NFKC because NFKC can itself produce plain spaces, for instance from U+3000.
  return std::u32string(trimmed(decodeUtf8(text)));
}

}  // namespace

int runRobot(std::span<const std::string> words) {
  auto args = parseArgs(words, {"--lang", "--turn", "--seed", "--pacing"}, {});
  if (!args) return fail(args.error());
  if (args->positional.empty()) return fail("robot: TEXT is required");
  std::string joined;
  // Unquoted words arrive as separate arguments and are rejoined with single spaces: good and
  // morning become "good morning".
  for (const std::string& w : args->positional) joined += (joined.empty() ? "" : " ") + w;
  const auto langArg = args->lang();
  if (!langArg) return fail(langArg.error());
  const Lang lang = *langArg;
  auto turn = args->integer("--turn", 0, 0, robotBankSize - 1);
  if (!turn) return fail(turn.error());
  // The default of -1 lies outside the accepted range, so setSeeds can tell a missing --seed from
  // every seed a user can give, 0 included.
  auto seedArg = args->integer("--seed", -1, 0, 4294967295LL);
  if (!seedArg) return fail(seedArg.error());
  auto pacing = args->number("--pacing", 1, 0, 100);
  if (!pacing) return fail(pacing.error());

  const std::array<uint32_t, 3> seeds = args->setSeeds(*seedArg);
  const auto picks = robotGuess(pageText(joined), static_cast<int>(*turn), seeds, *pacing);
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const RobotPick& pick : picks) {
    // The catalogue is indexed by slot first and variant second; swapping them would name a
    // different entry from the one picked.
    const RobotEntry& entry = robotCatalog()[static_cast<size_t>(pick.slot)][static_cast<size_t>(pick.variant)];
    nlohmann::ordered_json one;
    one["slot"] = pick.slot;
    one["variant"] = pick.variant;
    one["description"] = std::string(entry.name(lang));
    one["p"] = recipeToJson(pick.p);
    out.push_back(std::move(one));
  }
  // With the replace handler, invalid UTF-8 in a string is written as U+FFFD; the default handler
  // would throw.
  return print(out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

}  // namespace plinkwell::cli
