/*
 * Fits a window's width and height independently, each through the same cap and floor.
 */
#include "webview/window_fit.h"

#include <algorithm>

namespace plinkwell::webview {
namespace {

int fitSide(int asked, int minimum, int area) {
  const int fitted = area > 0 ? std::min(asked, area) : asked;
  // The minimum comes last so it wins: asked 1200, area 800, minimum 900 gives 900.
  return std::max(fitted, minimum);
}

}  // namespace

WindowSize fitWindow(WindowSize asked, WindowSize minimum, WindowSize workArea) {
  return {fitSide(asked.width, minimum.width, workArea.width), fitSide(asked.height, minimum.height, workArea.height)};
}

}  // namespace plinkwell::webview
