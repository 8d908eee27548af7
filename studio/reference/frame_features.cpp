/*
 * Chooses blocks within the sounding range, measures a spectrum and a pitch at each, and returns
 * the frames that are loud enough, in time order. Centres come from an even spread and from points
 * just after event starts; the set sorts them and drops duplicates.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/numbers.h"
#include "reference/measure.h"

namespace plinkwell {

std::vector<AnalysisFrame> frameFeatures(std::span<const float> x, const BlockEnvelope& env,
                                         std::span<const int> starts, int from, int last, double sr) {
  const int span = last - from + 1;
  // A span of 90 blocks gives 10 centres, the first two at from + 4 and from + 13.
  const int want = static_cast<int>(clamp(std::ceil(span / 9.0), 5, 20));
  std::set<int> centres;
  for (int i = 0; i < want; ++i) centres.insert(from + static_cast<int>(std::floor(span * (i + 0.45) / want)));
  // 15 ms after each of the first twelve event starts.
  for (size_t i = 0; i < starts.size() && i < 12; ++i)
    centres.insert(static_cast<int>(clamp(starts[i] + 6, from, last)));
  const long length = static_cast<long>(x.size());
  const double bin = sr / FT;
  std::vector<AnalysisFrame> frames;
  for (int b : centres) {
    // Stepping back 1024 samples centres a 2048-sample window on the block; input shorter than the
    // window starts at 0.
    const long at = static_cast<long>(
        clamp(static_cast<double>(b) * env.hop - 1024, 0, static_cast<double>(std::max(0L, length - FT))));
    AnalysisFrame f;
    f.b = b;
    f.spec = spectrum(x, at, sr);
    if (f.spec.total < 1e-10) continue;
    f.pit = timePitch(x, at, sr);
    if (!f.spec.peaks.empty()) f.main = f.spec.peaks[0].power;
    if (f.spec.peaks.size() > 1) f.pair = f.spec.peaks[1].power;
    if (f.pit) {
      for (const SpectrumPeak& p : f.spec.peaks) {
        const double m = std::max(1.0, roundHalfUp(p.hz / f.pit->hz));
        // With a pitch of 440 Hz, a peak at 890 Hz counts as the second harmonic: it is 10 Hz off
        // and 2.6 percent allows 23.
        if (std::fabs(p.hz - m * f.pit->hz) <= std::max(0.88 * bin, 0.026 * p.hz)) f.harmonic += p.power;
      }
    }
    frames.push_back(std::move(f));
  }
  double most = 0;
  for (const AnalysisFrame& f : frames) most = std::max(most, f.spec.total);
  // This must follow the loop, since the threshold depends on the loudest frame; the negated test
  // also drops NaN totals.
  std::erase_if(frames, [&](const AnalysisFrame& f) { return !(f.spec.total > most * 0.012); });
  return frames;
}

}  // namespace plinkwell
