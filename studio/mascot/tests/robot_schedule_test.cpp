// The patrol's pass length and the deal schedule of a random composition.
#include "mascot/robot_schedule.h"

#include <gtest/gtest.h>

#include <cmath>

namespace plinkwell {
namespace {

// Between the bounds the rows lie on 40 * width + 1440: a width of 300 gives 12000 + 1440 = 13440
// ms. Widths below 176.5, negative ones and NaN all take the lower bound.
TEST(RobotSchedule, PatrolPassScalesWithTheRailWithinItsBounds) {
  const std::vector<std::pair<double, int>> rows{
      {0, 8500},     {176.5, 8500}, {300, 13440},         {564, 24000},      {589, 25000},
      {5000, 25000}, {-100, 8500},  {std::nan(""), 8500}, {301.0125, 13481},  // 13480.5 ms rounds half up
  };
  for (const auto& [width, ms] : rows) EXPECT_EQ(robotPatrolPassMs(width), ms) << width;
}

TEST(RobotSchedule, DealSpreadsTheLayersOverAtMostFiveTaps) {
  struct Row {
    int n, outgoing;
    bool onScreen;
    int total, clear;
    std::vector<int> delays, outgoingClear;
  };
  // With a composition on screen, every delay and the clear time start 180 ms later, but the total
  // leaves that lead out: 370 is 180 + 190. Outgoing layers clear 32 ms apart, and five of them
  // still get only three times.
  const std::vector<Row> rows{
      {1, 0, false, 105 + 285, 105 + 285 + 40, {105}, {}},
      {3, 2, true, 190 + 2 * 103 + 285, 180 + 681 + 40, {370, 473, 576}, {210, 242}},
      // Eight layers share five taps: round(i * 4 / 7) = 0 1 1 2 2 3 3 4.
      {8, 5, false, 190 + 4 * 103 + 285, 887 + 40, {190, 293, 293, 396, 396, 499, 499, 602}, {30, 62, 94}},
      {0, 0, true, 105 + 285, 180 + 390 + 40, {}, {}},
  };
  for (const Row& row : rows) {
    const RobotDeal deal = robotLayerDeal(row.n, row.outgoing, row.onScreen);
    // The total runs to the last tap plus 285 ms, and the clear time adds 40 more.
    EXPECT_EQ(deal.totalMs, row.total) << row.n;
    EXPECT_EQ(deal.clearMs, row.clear) << row.n;
    EXPECT_EQ(deal.layerDelayMs, row.delays) << row.n;
    EXPECT_EQ(deal.outgoingClearMs, row.outgoingClear) << row.n;
  }
}

}  // namespace
}  // namespace plinkwell
