// A member of the matched interface set built from a mix: the layers keep their voices and
// placement in the mix; their timing is rescaled to the cue and their notes replaced by the
// cue's phrase.
#pragma once

#include "layers/layer.h"

namespace plinkwell {

/// The layer-studio settings of member i from the settings of mix M (read, not changed). The
/// mix of the result, with its own gain and format, is the member.
Studio familyMixSettings(const Studio& snapshot, int i);

}  // namespace plinkwell
