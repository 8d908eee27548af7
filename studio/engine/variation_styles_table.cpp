// Bold variation constants for "Low & full", "High & sharp" and "Broken texture".
// bits, drive, noise and echo depend on the amount and are computed in wideMutate.
#include <array>

#include "engine/variation_styles.h"

namespace plinkwell {
namespace {

constexpr std::array<BoldStyle, 3> table{{
    {{"triangle", "fm", "pulse"}, 980, 15, 67, 60, 0.67, -1, -12, +0.65, 0.24, 0.21, 0.48, 0.28, false},
    {{"saw", "pulse", "fm"}, 10500, 1, 10, 135, 1.43, 2, 9, -0.38, 0.79, 0.48, 0.18, 0.77, false},
    {{"noise", "fm", "saw"}, 4700, 5, 24, -30, 0.95, 0, -5, +0.26, 0.57, 0.91, 0.31, 0.52, true},
}};

}  // namespace

const std::array<BoldStyle, 3>& boldStyles() { return table; }

}  // namespace plinkwell
