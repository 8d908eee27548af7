// The reaction deck: never-seen reactions first, no repeats within a deck or across two.
#include "mascot/robot_deck.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/rng.h"
#include "mascot/robot_reactions.h"

namespace plinkwell {

namespace {

// Deals reaction keys from the back of a deck and refills it when empty. The caller keeps the
// RobotDeck, whose previous key guards the seam between two decks. Restoring a saved deck and
// merging sightings both drop duplicates and keys that robotReactionIndex does not find.
bool holds(const std::vector<std::string>& list, std::string_view key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

void fisherYates(std::vector<std::string>& keys, Rng& r) {
  // The test runs before the decrement, so three keys swap at 2 and then 1, and an empty list
  // never enters the loop.
  for (size_t i = keys.size(); i-- > 1;) {
    const auto j = static_cast<size_t>(std::floor(r() * static_cast<double>(i + 1)));
    std::swap(keys[i], keys[j]);
  }
}

}  // namespace

std::vector<std::string> shuffledRobotDeck(const std::vector<std::string>& sightings, uint32_t seed) {
  std::vector<std::string> seen, unseen;
  for (const RobotReaction& reaction : robotReactions())
    (holds(sightings, reaction.key) ? seen : unseen).emplace_back(reaction.key);
  Rng r = rng(seed);
  // Both shuffles draw from one generator, so swapping these calls would change the deck a seed
  // gives.
  fisherYates(seen, r);
  fisherYates(unseen, r);
  // Unseen keys go last because dealing starts at the back.
  seen.insert(seen.end(), unseen.begin(), unseen.end());
  return seen;
}

std::string nextRobotReaction(RobotDeck& state, const std::vector<std::string>& sightings, uint32_t seed) {
  if (state.deck.empty()) state.deck = shuffledRobotDeck(sightings, seed);
  // A lone key has nothing to swap with and may repeat.
  if (state.deck.size() > 1 && state.previous && state.deck.back() == *state.previous)
    std::swap(state.deck.back(), state.deck.front());
  std::string key = std::move(state.deck.back());
  state.deck.pop_back();
  state.previous = key;
  return key;
}

RobotDeck restoredRobotDeck(const std::vector<std::string>& deck, const std::optional<std::string>& previous,
                            double total) {
  RobotDeck out;
  if (previous && robotReactionIndex(*previous)) out.previous = previous;
  // A deck saved under another reaction count is dropped, and the next deal builds a new one;
  // previous survives.
  if (total != static_cast<double>(robotReactions().size())) return out;
  for (const std::string& key : deck) {
    if (!robotReactionIndex(key) || holds(out.deck, key) || (previous && key == *previous)) continue;
    out.deck.push_back(key);
  }
  return out;
}

std::vector<std::string> mergedRobotSightings(std::vector<std::string> sightings,
                                              const std::vector<std::string>& more) {
  // Keeps first appearances in order: {a, b} and {b, c} give a, b, c.
  std::vector<std::string> out;
  for (const std::vector<std::string>* list : {&std::as_const(sightings), &more})
    for (const std::string& key : *list)
      if (robotReactionIndex(key) && !holds(out, key)) out.push_back(key);
  return out;
}

}  // namespace plinkwell
