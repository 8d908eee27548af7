// The texts this subsystem's core hands to the page and the command-line tool.
#pragma once

#include "engine/label.h"

namespace plinkwell {

struct ReferenceMessages {
  Label rangeTooShort;
  Label noAudibleSound;
  Label tooLarge;     ///< a file over 25 MiB
  Label undecodable;  ///< a file the decoder cannot open
  Label unchanged;    ///< appended to a load failure while a reference exists
  Label cutShort;     ///< a WAV whose data chunk ends early, read as far as it goes
  /// A range that is not finite, starts before 0, ends after the clip or is under 20 ms.
  Label invalidRange;
  Label rangeUnchanged;  ///< appended to a range's measurement failure
  Label truncated;       ///< the command-line tool's note on a clip cut to its first 8 seconds
};

extern const ReferenceMessages referenceMessages;

}  // namespace plinkwell
