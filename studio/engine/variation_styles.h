// The per-candidate constants of the bold variation.
#pragma once

#include <array>
#include <string_view>

namespace plinkwell {

struct BoldStyle {
  std::array<std::string_view, 3> route;  ///< voices to pick from
  double filterBase;                      ///< Hz
  double attackBase, releaseBase, sweepBase;
  double timeExponent;  ///< k: below 1 moves events later
  double bendBase, transposeBase, lengthBase;
  double edge, grit, duty, decay;
  bool splitLast;
};

const std::array<BoldStyle, 3>& boldStyles();

}  // namespace plinkwell
