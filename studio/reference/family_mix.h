// A member of the matched interface set built from mix M: the layers keep their voices and
// placement in the mix; their timing is rescaled to the cue and their notes replaced by the
// cue's phrase. The page and the command-line tool both build mix members from here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "layers/layer.h"
#include "layers/mix.h"

namespace plinkwell {

/// One member built from a mix: its audio, the settings it was rendered from, and its names.
struct MixFamilyMember {
  MixAudio audio;
  Studio familyMix;       ///< the changed copy of the snapshot's settings
  std::string id;         ///< the seed in lower-case hexadecimal without leading zeros
  std::string_view role;  ///< the member's key ("confirm", ...)
};

/// The layer-studio settings of member i (0..7) from the settings of mix M, which are only
/// read: timing rescaled to the member's mix length, pitch moved by its offset, attack and
/// release scaled with the length, and the member's phrase shaped by each layer's own events.
/// The mix of the result, with its own gain and format, is the member.
Studio familyMixSettings(const Studio& snapshot, int i);

/// Member i rendered as a mix with the settings' own gain and format (Finish's gain of M is
/// not applied). The seed serves only as the id: the audio does not depend on it.
MixFamilyMember makeMixFamily(const Studio& snapshot, int i, uint32_t seed);

}  // namespace plinkwell
