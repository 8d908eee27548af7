// The records the mascot's card hands over: a guess request, the reaction deck with the
// sightings, the work state's stored deck and stored sightings. The page keeps every piece
// of state; these readers check what comes back and keep only what the tables know.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/label.h"
#include "engine/result.h"
#include "mascot/robot_deck.h"

namespace plinkwell {

/// Largest record text the card hands over; far above any real one.
inline constexpr size_t robotRecordLimit = 1 << 20;

/// {"lang", "previousTurn": null or 0..19, "seeds": [3], "pacing"?, "reaction", "named"?}
struct RobotGuessRequest {
  Lang lang = Lang::en;
  std::optional<int> previousTurn;
  std::array<uint32_t, 3> seeds{};
  double pacing = 0;  ///< NaN when absent or not a number: the guess counts it as 1
  std::string reaction;
  bool named = false;
};

/// The first refusal in the order lang, previousTurn, seeds, reaction.
Result<RobotGuessRequest> robotGuessRequestFromJson(std::string_view text);

/// {"deck": [keys], "previous": key or null, "sightings": [keys]}: the deck as it stands
/// (a deck list is restored against the table, unknown keys dropped).
struct RobotReactionState {
  RobotDeck deck;
  std::vector<std::string> sightings;
};

/// "state: expected a JSON object" for anything else.
Result<RobotReactionState> robotReactionStateFromJson(std::string_view text);

/// The work state's {"deck", "previous", "total", "paused"} as a deck, or nothing when it
/// holds no deck list (the record is then ignored).
std::optional<RobotDeck> storedRobotDeck(std::string_view text);

/// The text members of a JSON array of keys; anything else in it is skipped, and text that
/// is not such an array is an empty list.
std::vector<std::string> robotKeyList(std::string_view text);

}  // namespace plinkwell
