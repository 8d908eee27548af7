// Loudness through the public interface.
#include "engine/loudness/loudness.h"

#include "library/impl.h"

namespace plinkwell {
namespace {

// The members are matched by position, so this order must follow the declaration of Loudness.
Loudness publicFigures(const LoudnessFigures& f) {
  return Loudness{f.integratedLufs, f.momentaryMaxLufs, f.shortTermMaxLufs, f.truePeakDbtp, f.samplePeakDbfs, f.rangeLu,
                  f.padded};
}

}  // namespace

Loudness loudness(std::span<const float> mono) {
  return publicFigures(plinkwell::measureLoudness(std::span<const std::span<const float>>(&mono, 1)));
}

// For mono the count of 1 hides the second view, so the right channel is not measured even though
// its view exists.
Loudness loudness(const Audio& audio) {
  const std::span<const float> channels[2] = {audio.left, audio.right};
  return publicFigures(
      plinkwell::measureLoudness(std::span<const std::span<const float>>(channels, audio.stereo ? 2 : 1)));
}

}  // namespace plinkwell
