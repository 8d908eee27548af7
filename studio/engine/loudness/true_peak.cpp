#include "engine/loudness/true_peak.h"

#include <array>
#include <cmath>
#include <vector>

namespace plinkwell {
namespace {

constexpr int factor = 4;
constexpr int tapsPerPhase = 12;
constexpr int taps = factor * tapsPerPhase + 1;  // odd, so that phase 0 is the samples themselves

double besselI0(double x) {
  double sum = 1, term = 1;
  for (int k = 1; k < 40; ++k) {
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
  }
  return sum;
}

// A Kaiser-windowed sinc at the input's Nyquist frequency, split into its four phases.
std::array<std::array<double, tapsPerPhase + 1>, factor> makePhases() {
  constexpr double beta = 7.0;
  std::array<std::array<double, tapsPerPhase + 1>, factor> phases{};
  const double centre = (taps - 1) / 2.0;
  for (int n = 0; n < taps; ++n) {
    const double t = (n - centre) / factor;
    const double sinc = t == 0 ? 1.0 : std::sin(M_PI * t) / (M_PI * t);
    const double r = (n - centre) / centre;
    const double window = besselI0(beta * std::sqrt(std::max(0.0, 1 - r * r))) / besselI0(beta);
    phases[static_cast<size_t>(n % factor)][static_cast<size_t>(n / factor)] = sinc * window;
  }
  return phases;
}

}  // namespace

double truePeakOf(std::span<const float> channel) {
  static const auto phases = makePhases();
  constexpr int history = tapsPerPhase + 1;
  double peak = 0;
  for (float x : channel) peak = std::max(peak, static_cast<double>(std::fabs(x)));
  // Output j of the upsampled signal takes input samples m - k for taps n = 4k + p; running
  // `history` samples past the end lets the filter ring out over the sound's last samples.
  const long frames = static_cast<long>(channel.size());
  for (long m = 0; m < frames + history; ++m) {
    for (int p = 1; p < factor; ++p) {
      double y = 0;
      for (int k = 0; k < history; ++k) {
        const long i = m - k;
        if (i >= 0 && i < frames)
          y += phases[static_cast<size_t>(p)][static_cast<size_t>(k)] * channel[static_cast<size_t>(i)];
      }
      peak = std::max(peak, std::fabs(y));
    }
  }
  return peak;
}

}  // namespace plinkwell
