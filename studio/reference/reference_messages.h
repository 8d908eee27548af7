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
};

extern const ReferenceMessages referenceMessages;

}  // namespace plinkwell
