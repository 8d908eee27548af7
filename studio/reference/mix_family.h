// The matched interface set built from mix M: each member is the snapshot's arrangement
// retimed to the member's length, its notes replaced by the member's phrase, and mixed again.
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

/// The snapshot's layer-studio settings changed for member i (0..7): timing rescaled to the
/// member's mix length, pitch moved by its offset, attack and release scaled with the length,
/// and the member's phrase shaped by each layer's own events. `settings` is only read.
Studio mixFamilySettings(const Studio& settings, int i);

/// Member i rendered as a mix with the settings' own gain and format (Finish's gain of M is
/// not applied). The seed serves only as the id: the audio does not depend on it.
MixFamilyMember makeMixFamily(const Studio& settings, int i, uint32_t seed);

}  // namespace plinkwell
