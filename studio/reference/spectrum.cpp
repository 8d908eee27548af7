/*
 * Computes the power spectrum of one windowed stretch with an in-place radix-2 FFT, then reduces
 * it to band shares, a mean frequency and the loudest peaks. Shares are divided by the total only
 * after the peaks are sorted.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/numbers.h"
#include "reference/fft_tables.h"
#include "reference/measure.h"

namespace plinkwell {

Spectrum spectrum(std::span<const float> x, long start, double sr) {
  const FftTables& t = fftTables();
  std::array<double, FT> re{}, im{};
  for (long i = 0; i < FT; ++i) {
    const long at = start + i;
    const double v = at >= 0 && at < static_cast<long>(x.size()) ? x[static_cast<size_t>(at)] : 0.0;
    re[t.rev[static_cast<size_t>(i)]] = v * t.win[static_cast<size_t>(i)];
  }
  // Merges pairs of half-size transforms; step walks the shared tables, from 1024 at n = 2 to 1 at
  // n = 2048.
  for (int n = 2; n <= FT; n *= 2) {
    const int h = n / 2, step = FT / n;
    for (int a = 0; a < FT; a += n)
      for (int j = 0; j < h; ++j) {
        const size_t l = static_cast<size_t>(a + j), r = l + static_cast<size_t>(h);
        const double c = t.cos[static_cast<size_t>(j * step)], s = t.sin[static_cast<size_t>(j * step)];
        const double u = re[r] * c - im[r] * s, v = re[r] * s + im[r] * c;
        re[r] = re[l] - u;
        im[r] = im[l] - v;
        re[l] += u;
        im[l] += v;
      }
  }
  const double bin = sr / FT;
  std::array<double, FT / 2> power{};
  for (size_t k = 0; k < power.size(); ++k) power[k] = re[k] * re[k] + im[k] * im[k];
  Spectrum out;
  double color = 0;
  std::vector<SpectrumPeak> peaks;
  // Stopping at 1022 keeps k + 1 inside the 1024 bins.
  for (size_t k = 2; k <= 1022; ++k) {
    const double hz = static_cast<double>(k) * bin;
    out.total += power[k];
    if (hz < 230) out.bass += power[k];
    if (hz > 2800) out.air += power[k];
    color += power[k] * hz;
    // The strict test on one side only makes two equal neighbouring bins yield one peak, not two.
    if (power[k] > power[k - 1] && power[k] >= power[k + 1]) {
      const double a = std::log(power[k - 1] + 1e-24), b = std::log(power[k] + 1e-24),
                   c = std::log(power[k + 1] + 1e-24);
      // Fits a parabola through the log powers to place the peak between bins. Logs 0, 2, 1 give
      // den -3 and d of about 0.17 bin; the tiny addend keeps the log of zero power finite.
      const double den = a - 2 * b + c;
      const double d = std::fabs(den) > 1e-10 ? clamp(0.5 * (a - c) / den, -0.5, 0.5) : 0.0;
      peaks.push_back({(static_cast<double>(k) + d) * bin, power[k - 1] + power[k] + power[k + 1]});
    }
  }
  // Silence divides by 1, so its shares come out as 0.
  const double div = out.total == 0 ? 1 : out.total;
  out.bass /= div;
  out.air /= div;
  out.color = color / div;
  // Equal powers keep their frequency order.
  std::stable_sort(peaks.begin(), peaks.end(),
                   [](const SpectrumPeak& p, const SpectrumPeak& q) { return p.power > q.power; });
  if (peaks.size() > 7) peaks.resize(7);
  for (SpectrumPeak& p : peaks) p.power /= div;
  out.peaks = std::move(peaks);
  return out;
}

}  // namespace plinkwell
