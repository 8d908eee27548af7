// Timing arithmetic of the mascot's scenes that depends on the page's measurements: the
// patrol's pass across the Make header and the deal of a random composition's chips.
#pragma once

#include <vector>

namespace plinkwell {

/// One pass across a rail `railWidthPx` wide, ms: (width + 36) / 25 seconds held to 8.5..25.
int robotPatrolPassMs(double railWidthPx);

/// The deal of `n` new layer chips, with `outgoing` old chips (at most three count) leaving.
struct RobotDeal {
  int leadMs = 0;                    ///< 180 when the napping robot is fully on screen below the dock, else 0
  int startMs = 0;                   ///< 190 with outgoing chips, else 105
  int taps = 0;                      ///< min(n, 5)
  int totalMs = 0;                   ///< start + (taps - 1) * 103 + 285
  int clearMs = 0;                   ///< the deal clears itself after lead + total + 40
  std::vector<int> outgoingClearMs;  ///< when outgoing chip k clears: lead + 30 + 32k
  std::vector<int> layerDelayMs;     ///< layer i's delay: lead + start + round(i (taps-1) / max(1, n-1)) * 103
};

RobotDeal robotLayerDeal(int n, int outgoing, bool robotOnScreen);

}  // namespace plinkwell
