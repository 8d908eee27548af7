/*
 * Draws the icon into an RGBA buffer by testing a grid of points inside each pixel. A point
 * outside the rounded square counts for nothing; one inside takes the colour of the wave, the edge
 * or the tile. The colour is the mean of the inside points and alpha is their share, so corners
 * fade out smoothly. Shapes are measured in units of the icon's side, which keeps the picture the
 * same at each size.
 */
#include "app_icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace plinkwell {
namespace {

struct Colour {
  double r, g, b;
};

constexpr Colour kTile = {0x20, 0x29, 0x37};
constexpr Colour kEdge = {0x51, 0x62, 0x7b};
constexpr Colour kWave = {0xb0, 0xca, 0xfa};

// The waveform's corners in units of the icon's side, left to right.
constexpr std::array<std::array<double, 2>, 10> kWavePoints = {{
    {0.16, 0.52},
    {0.30, 0.52},
    {0.30, 0.28},
    {0.46, 0.28},
    {0.46, 0.72},
    {0.62, 0.72},
    {0.62, 0.40},
    {0.74, 0.40},
    {0.74, 0.52},
    {0.84, 0.52},
}};

/// Distance outside a rounded square of half-side `half` and corner radius `radius` centred at
/// 0.5 (negative inside).
double roundedSquareDistance(double x, double y, double half, double radius) {
  // With half 0.46 and radius 0.13, the point (0.5, 0.03) has qx = -0.33 and qy = 0.14, so the
  // result is 0.14 - 0.13 = 0.01, just outside the top side.
  const double qx = std::abs(x - 0.5) - (half - radius);
  const double qy = std::abs(y - 0.5) - (half - radius);
  const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
  return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

// Tests each segment's bounding box grown by `halfWidth`. That is exact only because the segments
// run straight across or straight down; a slanted one would fill its whole box.
bool onWave(double x, double y, double halfWidth) {
  for (std::size_t i = 1; i < kWavePoints.size(); ++i) {
    const auto& a = kWavePoints[i - 1];
    const auto& b = kWavePoints[i];
    const double left = std::min(a[0], b[0]) - halfWidth;
    const double right = std::max(a[0], b[0]) + halfWidth;
    const double top = std::min(a[1], b[1]) - halfWidth;
    const double bottom = std::max(a[1], b[1]) + halfWidth;
    if (x >= left && x <= right && y >= top && y <= bottom) return true;
  }
  return false;
}

}  // namespace

webview::IconImage appIcon(int size) {
  size = std::max(size, 16);
  webview::IconImage icon;
  icon.width = size;
  icon.height = size;
  icon.rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
  constexpr int kSamples = 4;  // per axis, for smooth corners
  // One and a half pixels, in units of the side.
  const double edgeWidth = 1.5 / size;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      double coverage = 0, r = 0, g = 0, b = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double x = (px + (sx + 0.5) / kSamples) / size;
          const double y = (py + (sy + 0.5) / kSamples) / size;
          const double distance = roundedSquareDistance(x, y, 0.46, 0.13);
          if (distance > 0) continue;
          // The wave is tested first so that it covers the edge where they meet: at 16 pixels the
          // edge reaches in to about 0.134 while the wave starts at 0.115.
          const Colour& c = onWave(x, y, 0.045) ? kWave : (distance > -edgeWidth ? kEdge : kTile);
          coverage += 1;
          r += c.r;
          g += c.g;
          b += c.b;
        }
      }
      // The buffer starts as zeros, so skipping leaves the pixel transparent and avoids dividing
      // by zero.
      if (coverage == 0) continue;
      std::uint8_t* pixel =
          &icon.rgba[(static_cast<std::size_t>(py) * static_cast<std::size_t>(size) + static_cast<std::size_t>(px)) *
                     4];
      pixel[0] = static_cast<std::uint8_t>(std::lround(r / coverage));
      pixel[1] = static_cast<std::uint8_t>(std::lround(g / coverage));
      pixel[2] = static_cast<std::uint8_t>(std::lround(b / coverage));
      // Alpha divides by all 16 points, the colours only by those inside: 8 points inside give
      // full colour at alpha 128.
      pixel[3] = static_cast<std::uint8_t>(std::lround(255.0 * coverage / (kSamples * kSamples)));
    }
  }
  return icon;
}

}  // namespace plinkwell
