/*
 * Reduces a signal to block levels for the whole band and three sub-bands, using two one-pole
 * low-pass filters that run on across block borders.
 */
#include <cmath>

#include "engine/numbers.h"
#include "reference/measure.h"

namespace plinkwell {

BlockEnvelope rmsBlocks(std::span<const float> input, double sr) {
  BlockEnvelope env;
  env.hop = std::max(1, static_cast<int>(roundHalfUp(sr * 0.0025)));
  env.dt = env.hop / sr;
  const size_t hop = static_cast<size_t>(env.hop);
  const size_t count = (input.size() + hop - 1) / hop;
  env.full.assign(count, 0);
  env.hi.assign(count, 0);
  env.mid.assign(count, 0);
  env.low.assign(count, 0);
  // A constant offset would otherwise count as level in silent blocks.
  double sum = 0;
  for (float v : input) sum += v;
  const double mean = sum / static_cast<double>(std::max<size_t>(1, input.size()));
  // The low-passes at 350 and 2600 Hz split each sample into lp, mp - lp and x - mp, which add up
  // to x again.
  const double lpCoef = 1 - std::exp(-2 * pi * 350 / sr);
  const double mpCoef = 1 - std::exp(-2 * pi * 2600 / sr);
  double lp = 0, mp = 0;
  for (size_t i = 0; i < input.size(); ++i) {
    const double x = input[i] - mean;
    lp += lpCoef * (x - lp);
    mp += mpCoef * (x - mp);
    const size_t j = i / hop;
    env.full[j] += x * x;
    env.low[j] += lp * lp;
    env.mid[j] += (mp - lp) * (mp - lp);
    env.hi[j] += (x - mp) * (x - mp);
  }
  // The last, partial block is divided by the full hop too, so a clip's tail reads quieter.
  for (auto* band : {&env.full, &env.hi, &env.mid, &env.low})
    for (double& s : *band) s = std::sqrt(s / env.hop);
  return env;
}

}  // namespace plinkwell
