/*
 * Estimates the pitch of one window by comparing the signal with delayed copies of itself. The
 * window is averaged down by four and its mean removed, then each lag gets a normalised score. One
 * pass over the scores finds the best peak, and a second takes the shortest peak close to it and
 * refines it between lags. Without a clear peak the result is empty.
 */
#include <array>
#include <cmath>

#include "engine/numbers.h"
#include "reference/measure.h"

namespace plinkwell {

std::optional<Pitch> timePitch(std::span<const float> x, long start, double sr) {
  constexpr int dec = 4, n = FT / dec;
  std::array<double, n> y{};
  double mean = 0;
  for (int i = 0; i < n; ++i) {
    double sum = 0;
    for (int k = 0; k < dec; ++k) {
      const long at = start + dec * i + k;
      sum += at >= 0 && at < static_cast<long>(x.size()) ? x[static_cast<size_t>(at)] : 0.0;
    }
    y[static_cast<size_t>(i)] = sum / dec;
    mean += y[static_cast<size_t>(i)];
  }
  mean /= n;
  for (double& v : y) v -= mean;
  // At 48 kHz the reduced rate is 12000, giving lags 6 to 206, or 2000 down to about 58 Hz. The
  // bounds 3 and n / 2 keep the neighbours k - 1 and k + 1 inside the array.
  const int lo = std::max(3, static_cast<int>(std::floor(sr / dec / 1800)));
  const int hi = std::min(static_cast<int>(std::floor(sr / dec / 58)), n / 2);
  if (lo > hi) return std::nullopt;
  std::array<double, n> score{};
  for (int k = lo - 1; k <= hi + 1; ++k) {
    double xy = 0, xx = 0, yy = 0;
    for (int j = 0; j < n - k; ++j) {
      const double a = y[static_cast<size_t>(j)], b = y[static_cast<size_t>(j + k)];
      xy += a * b;
      xx += a * a;
      yy += b * b;
    }
    // The tiny term avoids 0 / 0 on silence, which then scores 0.
    score[static_cast<size_t>(k)] = xy / std::sqrt(xx * yy + 1e-20);
  }
  auto at = [&](int k) { return score[static_cast<size_t>(k)]; };
  double best = -1;
  bool any = false;
  for (int k = lo; k <= hi; ++k)
    if (at(k) >= at(k - 1) && at(k) > at(k + 1) && at(k) > 0.49) {
      any = true;
      best = std::max(best, at(k));
    }
  if (!any) return std::nullopt;
  // The shortest near-best lag wins, so a multiple of the period is not reported.
  for (int k = lo; k <= hi; ++k) {
    if (!(at(k) >= at(k - 1) && at(k) > at(k + 1) && at(k) > 0.49)) continue;
    if (at(k) < 0.88 * best || at(k) < 0.53) continue;
    const double a = at(k - 1), b = at(k), c = at(k + 1);
    const double den = a - 2 * b + c;
    // Fits a parabola through three scores: 0.80, 0.90, 0.84 puts the top 0.125 lag after k. A
    // nearly flat top gets no shift.
    const double sub = std::fabs(den) > 1e-10 ? clamp(0.5 * (a - c) / den, -0.5, 0.5) : 0.0;
    return Pitch{sr / (dec * (k + sub)), b};
  }
  return std::nullopt;
}

}  // namespace plinkwell
