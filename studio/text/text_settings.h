// The panel's shared controls: Pacing and Texture.
#pragma once

#include <optional>
#include <string_view>

namespace plinkwell {

/// `word-color`: "auto", "round", "metal", "noise".
enum class Texture { automatic, round, metal, noise };

std::optional<Texture> textureFromKey(std::string_view key);
std::string_view textureKey(Texture texture);

/// Pacing factors of `word-speed`: larger is slower.
inline constexpr double pacingFast = 0.72;
inline constexpr double pacingNormal = 1;
inline constexpr double pacingSlow = 1.43;

struct TextSettings {
  double pacing = pacingNormal;
  Texture texture = Texture::automatic;
};

/// Pacing as the generators use it: a non-finite or non-positive factor counts as Normal and
/// the rest is held to 0.25..4, so no setting can push a recipe past the length limits.
double sanePacing(double pacing);

}  // namespace plinkwell
