/*
 * Scans a block envelope from left to right and returns the blocks where a new sound starts. For
 * each block it compares the loudest value just ahead with the average just behind; quiet hits
 * face one strict test, while louder ones pass either on a clear rise or on jumps in several
 * bands. Each accepted start feeds back into the scan by blocking the blocks that follow it for
 * the recovery time. The result begins with `from`, which is taken untested, and holds at most 24
 * entries.
 */
#include <algorithm>

#include "engine/numbers.h"
#include "reference/measure.h"

namespace plinkwell {
namespace {

constexpr size_t maxStarts = 24;

// Both ends are inclusive and cut to the vector, and an empty range gives 0.
double peakAround(const std::vector<double>& v, long a, long b) {
  double m = 0;
  for (long i = std::max(0L, a); i <= std::min(static_cast<long>(v.size()) - 1, b); ++i)
    m = std::max(m, v[static_cast<size_t>(i)]);
  return m;
}

double avgAround(const std::vector<double>& v, long a, long b) {
  double sum = 0;
  long n = 0;
  for (long i = std::max(0L, a); i <= std::min(static_cast<long>(v.size()) - 1, b); ++i, ++n)
    sum += v[static_cast<size_t>(i)];
  return n == 0 ? 0 : sum / static_cast<double>(n);
}

}  // namespace

std::vector<int> findAttacks(const BlockEnvelope& env, int from, int last, double peak, double floor) {
  // Times become block counts: with 2.5 ms blocks these are 9, 4 and 14.
  const long recovery = static_cast<long>(roundHalfUp(0.022 / env.dt));
  const long near = static_cast<long>(roundHalfUp(0.010 / env.dt));
  const long window = static_cast<long>(roundHalfUp(0.035 / env.dt));
  const std::vector<double>& full = env.full;
  const long len = static_cast<long>(full.size());
  std::vector<int> starts{from};
  for (long i = from + recovery; i <= last && i < len; ++i) {
    const long since = i - starts.back();
    if (since < recovery) continue;
    const double now = peakAround(full, i, i + near);
    const double prev = avgAround(full, i - near, i - 1);
    const double here = full[static_cast<size_t>(i)];
    if (here < std::max(floor, prev * 0.97)) continue;
    const double valley = avgAround(full, i - 2 * near, i - 1);
    const double earlier = peakAround(full, i - window, i - near);
    bool accept = false;
    if (now < peak * 0.10) {
      // A soft hit needs quiet before it and more than one audible block.
      int loud = 0;
      for (long k = i; k <= std::min(len - 1, i + near); ++k)
        if (full[static_cast<size_t>(k)] > floor * 1.05) ++loud;
      // With a peak of 1 and now at 0.08, the valley must be under 0.024 and prev under about
      // 0.030.
      accept = now > floor * 1.37 && now > peak * 0.058 && valley < std::min(now * 0.31, peak * 0.024) &&
               now > prev * 2.65 && loud >= 2;
    } else {
      const bool amplitudeRise = now > std::max(peak * 0.095, prev * 1.72) && now - valley > peak * 0.065;
      // A rise counts after near silence or after a dip. With a peak of 1, earlier 0.4, valley 0.2
      // and now 0.5, the dip test passes, since 0.2 < 0.264 and 0.5 > 0.416.
      const bool joined = amplitudeRise && ((earlier < peak * 0.15 && valley < now * 0.45) ||
                                            (valley < earlier * 0.66 && now > valley * 2.08));
      int flux = 0;
      for (const std::vector<double>* band : {&env.hi, &env.mid, &env.low})
        if (peakAround(*band, i, i + near) > std::max(2.8 * avgAround(*band, i - near, i - 1), peak * 0.056)) ++flux;
      // A note that starts over a ringing one may lift the full level only a little, so a smaller
      // rise is enough when two bands jump, but only after twice the recovery time.
      const bool overlay =
          flux >= 2 && now > std::max(peak * 0.25, prev * 1.32) && now - valley > peak * 0.10 && since >= 2 * recovery;
      accept = joined || overlay;
    }
    if (!accept) continue;
    starts.push_back(static_cast<int>(i));
    if (starts.size() >= maxStarts) break;
  }
  return starts;
}

}  // namespace plinkwell
