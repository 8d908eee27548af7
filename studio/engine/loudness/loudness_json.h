// The loudness figures as the command-line tool prints them and the page reads them.
#pragma once

#include "engine/json/json_reader.h"
#include "engine/loudness/loudness.h"

namespace plinkwell {

/// Every figure under its field name, rounded to 0.01; a level without value is null.
Json loudnessToJson(const LoudnessFigures& figures);

}  // namespace plinkwell
