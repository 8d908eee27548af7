#include "mascot/robot_schedule.h"

#include <algorithm>

#include "engine/numbers.h"

namespace plinkwell {

int robotPatrolPassMs(double railWidthPx) {
  const double seconds = clamp((railWidthPx + 36.0) / 25.0, 8.5, 25.0);
  return static_cast<int>(roundHalfUp(seconds * 1000.0));  // a NaN width clamps to 8.5 s by fmax
}

RobotDeal robotLayerDeal(int n, int outgoing, bool robotOnScreen) {
  RobotDeal deal;
  n = std::max(0, n);
  outgoing = std::clamp(outgoing, 0, 3);
  deal.leadMs = robotOnScreen ? 180 : 0;
  deal.taps = std::min(n, 5);
  deal.startMs = outgoing > 0 ? 190 : 105;
  // With no new layers there is nothing to tap; the deal still runs its closing 285 ms.
  deal.totalMs = deal.startMs + std::max(0, deal.taps - 1) * 103 + 285;
  deal.clearMs = deal.leadMs + deal.totalMs + 40;
  for (int k = 0; k < outgoing; ++k) deal.outgoingClearMs.push_back(deal.leadMs + 30 + 32 * k);
  for (int i = 0; i < n; ++i) {
    const double slot = roundHalfUp(static_cast<double>(i * (deal.taps - 1)) / std::max(1, n - 1));
    deal.layerDelayMs.push_back(deal.leadMs + deal.startMs + static_cast<int>(slot) * 103);
  }
  return deal;
}

}  // namespace plinkwell
