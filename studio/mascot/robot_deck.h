// The reaction deck and the sightings: which reaction the next guess shows, and the record
// of reactions seen. The page keeps both and hands them in; nothing here keeps state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plinkwell {

/// The keys still to be drawn (drawn from the end) and the key drawn last.
struct RobotDeck {
  std::vector<std::string> deck;
  std::optional<std::string> previous;
};

/// A fresh deck: the sighted keys, then the unseen ones, each part in table order shuffled
/// by Fisher–Yates with one generator seeded by `seed` (sighted part first). Drawn from the
/// end, the unseen reactions therefore come first.
std::vector<std::string> shuffledRobotDeck(const std::vector<std::string>& sightings, uint32_t seed);

/// `nextRobotReaction`: draws the next key. An empty deck is first refilled from `sightings`
/// and `seed`. When the card about to be drawn is the previous one and more than one card is
/// left, it trades places with the first card, so no reaction comes twice in a row.
std::string nextRobotReaction(RobotDeck& state, const std::vector<std::string>& sightings, uint32_t seed);

/// `restoreRobotDeck`'s arithmetic: the keys of `deck` that the table holds, once each and
/// without `previous`, when `total` is the table's size (else an empty deck); the previous
/// key only when the table holds it.
RobotDeck restoredRobotDeck(const std::vector<std::string>& deck, const std::optional<std::string>& previous,
                            double total);

/// `sightings` with every known key of `more` added in order, each key once. Unknown keys
/// are dropped, so a list from a later table version cannot break the count.
std::vector<std::string> mergedRobotSightings(std::vector<std::string> sightings, const std::vector<std::string>& more);

}  // namespace plinkwell
