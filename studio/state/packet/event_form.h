// The compact event form of kept arrangements: an event {start, end, from, to, level, curve,
// voice?, ...} as the list [start, end, from, to, level, curve] followed by the voice (null
// when none) only when a voice or other members exist, and then an object of the other
// members only when there are any.
#pragma once

#include "engine/json/json_reader.h"

namespace plinkwell {

/// The compact form of one event object; anything else is returned unchanged.
Json compactEvent(const Json& event);

/// The full form of one compact event; an object is returned unchanged. A list that is not
/// six numbers, optionally a voice or null, optionally an object, fails with a message.
Result<Json> expandEvent(const Json& event);

}  // namespace plinkwell
