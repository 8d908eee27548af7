#include "webview/window_fit.h"

#include <gtest/gtest.h>

namespace plinkwell::webview {
namespace {

TEST(FitWindow, NeverLargerThanTheWorkAreaNorSmallerThanTheMinimum) {
  struct Row {
    WindowSize area, expected;
  };
  const WindowSize asked{1160, 790}, minimum{640, 480};
  const Row rows[] = {
      {{1920, 1080}, {1160, 790}},  // room to spare
      {{1160, 790}, {1160, 790}},   // exactly the asked size
      {{800, 600}, {800, 600}},     // a small screen: its whole work area
      {{1366, 728}, {1160, 728}},   // a wide screen with a tall panel: only the height is cut
      {{640, 480}, {640, 480}},     // the minimum itself
      {{600, 400}, {640, 480}},     // smaller than the minimum: the minimum still holds
      {{0, 0}, {1160, 790}},        // no work area known
  };
  for (const Row& row : rows) {
    const WindowSize fitted = fitWindow(asked, minimum, row.area);
    EXPECT_EQ(fitted.width, row.expected.width) << row.area.width << "x" << row.area.height;
    EXPECT_EQ(fitted.height, row.expected.height) << row.area.width << "x" << row.area.height;
  }
}

}  // namespace
}  // namespace plinkwell::webview
