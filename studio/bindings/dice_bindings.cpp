// Embind exports of the dice: the three random candidates of a roll and the mascot's bag.
#include <emscripten/bind.h>

#include <string>

#include "engine/dice.h"
#include "engine/numbers.h"
#include "engine/recipes/recipe_json.h"
#include "error_text.h"

namespace plinkwell {
namespace {

/// {"face", "candidates": [{"recipe", "type", "pattern", "description": {"en", "ja"}}]}
std::string randomDirectionsJson(std::string scope, std::string fixed, double seed) {
  const uint32_t s = bits32(seed);
  auto set = randomDirections(scope, fixed, s);
  if (!set) return errorText(set.error());
  nlohmann::ordered_json out;
  out["face"] = diceFace(s);
  out["candidates"] = nlohmann::ordered_json::array();
  for (const DiceCandidate& c : *set) {
    nlohmann::ordered_json one;
    one["recipe"] = recipeToJson(c.recipe);
    one["type"] = c.type;
    one["pattern"] = c.pattern;
    one["description"] = {{"en", diceDescription(c, Lang::en)}, {"ja", diceDescription(c, Lang::ja)}};
    out["candidates"].push_back(std::move(one));
  }
  return out.dump();
}

/// Five turns as a JSON array of booleans; true is the mascot's.
std::string diceBagJson(double seed, bool afterMascotTurn) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (bool turn : refillDiceBag(bits32(seed), afterMascotTurn)) out.push_back(turn);
  return out.dump();
}

}  // namespace
}  // namespace plinkwell

EMSCRIPTEN_BINDINGS(dice) {
  emscripten::function("randomDirectionsJson", &plinkwell::randomDirectionsJson);
  emscripten::function("diceBagJson", &plinkwell::diceBagJson);
}
