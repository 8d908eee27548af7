// The two maps of the work state, the pattern decks and the word take history, as the packet
// stores them: lists of [key, value] pairs.
#pragma once

#include <string>

#include "engine/json/json_reader.h"

namespace plinkwell {

/// Most word takes the take history remembers.
inline constexpr size_t takeHistoryMaxPairs = 120;

/// The pattern decks, from an object or a list of pairs, as pairs [purpose, numbers]. A deck
/// of an unknown purpose, or one that is not what drawing three at a time from a shuffled
/// round of twelve leaves (distinct numbers 0..11, a multiple of 3 of them), is dropped, so
/// that purpose starts a fresh round when next drawn; a repeated purpose keeps its first
/// deck. Anything but pairs of text and a list fails.
Json readPatternDeck(JsonReader& r, const Json& value, const std::string& path);

/// The take history, from an object or a list of pairs, as pairs [key, generations] (text and
/// a whole number from 0); at most takeHistoryMaxPairs of them.
Json readTakeHistory(JsonReader& r, const Json& value, const std::string& path);

}  // namespace plinkwell
