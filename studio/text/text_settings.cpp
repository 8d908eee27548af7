/*
 * Translates the Texture control to and from its key text and brings a pacing factor into the
 * range the generators use.
 */
#include "text/text_settings.h"

#include <cmath>

#include "engine/numbers.h"

namespace plinkwell {

std::optional<Texture> textureFromKey(std::string_view key) {
  if (key == "auto") return Texture::automatic;
  if (key == "round") return Texture::round;
  if (key == "metal") return Texture::metal;
  if (key == "noise") return Texture::noise;
  return std::nullopt;
}

std::string_view textureKey(Texture texture) {
  switch (texture) {
    case Texture::round:
      return "round";
    case Texture::metal:
      return "metal";
    case Texture::noise:
      return "noise";
    default:
      return "auto";
  }
}

double sanePacing(double pacing) {
  // NaN is not <= 0, so it needs the finiteness test; infinity gives 1, not 4, while 9 is held to
  // 4.
  if (!std::isfinite(pacing) || pacing <= 0) return pacingNormal;
  return clamp(pacing, 0.25, 4);
}

}  // namespace plinkwell
