#include "engine/loudness/loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/loudness/true_peak.h"

namespace plinkwell {
namespace {

constexpr double rate = 48000;
constexpr size_t stepFrames = 4800;    // 100 ms: the hop of every window
constexpr size_t momentarySteps = 4;   // 400 ms
constexpr size_t shortTermSteps = 30;  // 3 s
constexpr double absoluteGateLufs = -70;
constexpr double integratedRelativeGateLu = -10;
constexpr double rangeRelativeGateLu = -20;
constexpr double minusInfinity = -std::numeric_limits<double>::infinity();

struct Biquad {
  double b0, b1, b2, a1, a2;
};

// The two stages of the K-weighting filter, from the analogue prototypes that BS.1770's
// 48 kHz coefficients were derived from: a high shelf of about +4 dB for the head, and the
// RLB high-pass.
Biquad shelfStage() {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(M_PI * f0 / rate);
  const double vh = std::pow(10.0, gainDb / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad highPassStage() {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(M_PI * f0 / rate);
  const double a0 = 1.0 + k / q + k * k;
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// Sum of squares of the K-weighted channel in each 100 ms step of the padded sound.
std::vector<double> stepEnergies(std::span<const float> channel, size_t steps) {
  static const Biquad shelf = shelfStage();
  static const Biquad highPass = highPassStage();
  std::vector<double> energies(steps, 0.0);
  double s1 = 0, s2 = 0, h1 = 0, h2 = 0;  // direct form II states
  for (size_t i = 0; i < steps * stepFrames; ++i) {
    const double x = i < channel.size() ? channel[i] : 0.0;
    const double w = x - shelf.a1 * s1 - shelf.a2 * s2;
    const double y = shelf.b0 * w + shelf.b1 * s1 + shelf.b2 * s2;
    s2 = s1;
    s1 = w;
    const double v = y - highPass.a1 * h1 - highPass.a2 * h2;
    const double z = highPass.b0 * v + highPass.b1 * h1 + highPass.b2 * h2;
    h2 = h1;
    h1 = v;
    energies[i / stepFrames] += z * z;
  }
  return energies;
}

double lufs(double meanSquare) { return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : minusInfinity; }

// Mean squares of the windows of `length` steps that end at every step from the first full
// window on.
std::vector<double> windowPowers(const std::vector<double>& energy, size_t length) {
  std::vector<double> powers;
  if (energy.size() < length) return powers;
  double sum = 0;
  for (size_t i = 0; i < energy.size(); ++i) {
    sum += energy[i];
    if (i >= length) sum -= energy[i - length];
    if (i + 1 >= length) powers.push_back(std::max(0.0, sum) / static_cast<double>(length * stepFrames));
  }
  return powers;
}

// The windows that pass both gates: above -70 LUFS, and above the mean of those by
// `relativeGateLu` (-10 LU for the integrated loudness, -20 LU for the range).
std::vector<double> gated(const std::vector<double>& powers, double relativeGateLu) {
  double sum = 0;
  size_t count = 0;
  for (double p : powers)
    if (lufs(p) > absoluteGateLufs) sum += p, ++count;
  std::vector<double> kept;
  if (count == 0) return kept;
  const double relativeGate = lufs(sum / static_cast<double>(count)) + relativeGateLu;
  for (double p : powers)
    if (lufs(p) > absoluteGateLufs && lufs(p) > relativeGate) kept.push_back(p);
  return kept;
}

double gatedMean(const std::vector<double>& powers, double relativeGateLu) {
  const std::vector<double> kept = gated(powers, relativeGateLu);
  double sum = 0;
  for (double p : kept) sum += p;
  return kept.empty() ? 0 : sum / static_cast<double>(kept.size());
}

// EBU Tech 3342: the spread between the 10th and the 95th percentile of the gated short-term
// loudness values.
double loudnessRange(const std::vector<double>& shortTermPowers) {
  std::vector<double> levels;
  for (double p : gated(shortTermPowers, rangeRelativeGateLu)) levels.push_back(lufs(p));
  if (levels.empty()) return 0;
  std::sort(levels.begin(), levels.end());
  const auto at = [&](double fraction) {
    const size_t index = static_cast<size_t>(std::round(fraction * static_cast<double>(levels.size() - 1)));
    return levels[index];
  };
  return at(0.95) - at(0.10);
}

}  // namespace

LoudnessFigures measureLoudness(std::span<const std::span<const float>> channels) {
  LoudnessFigures figures;
  if (channels.empty()) {
    figures.integratedLufs = figures.momentaryMaxLufs = figures.shortTermMaxLufs = minusInfinity;
    figures.truePeakDbtp = figures.samplePeakDbfs = minusInfinity;
    return figures;
  }
  const size_t frames = channels[0].size();
  const size_t wholeSteps = (frames + stepFrames - 1) / stepFrames;
  const size_t steps = std::max(wholeSteps, momentarySteps);
  const size_t shortSteps = std::max(wholeSteps, shortTermSteps);
  figures.padded = frames < momentarySteps * stepFrames;

  // A mono sound is heard from both speakers: its channel counts twice.
  const double weight = channels.size() == 1 ? 2.0 : 1.0;
  std::vector<double> energy(shortSteps, 0.0);
  double samplePeak = 0;
  double truePeak = 0;
  for (std::span<const float> channel : channels) {
    const std::vector<double> e = stepEnergies(channel, shortSteps);
    for (size_t i = 0; i < shortSteps; ++i) energy[i] += weight * e[i];
    for (float x : channel) samplePeak = std::max(samplePeak, static_cast<double>(std::fabs(x)));
    truePeak = std::max(truePeak, truePeakOf(channel));
  }
  const std::vector<double> stepsOfSound(energy.begin(), energy.begin() + static_cast<std::ptrdiff_t>(steps));
  const std::vector<double> momentary = windowPowers(stepsOfSound, momentarySteps);
  const std::vector<double> shortTerm = windowPowers(energy, shortTermSteps);

  figures.integratedLufs = lufs(gatedMean(momentary, integratedRelativeGateLu));
  figures.momentaryMaxLufs = lufs(momentary.empty() ? 0 : *std::max_element(momentary.begin(), momentary.end()));
  figures.shortTermMaxLufs = lufs(shortTerm.empty() ? 0 : *std::max_element(shortTerm.begin(), shortTerm.end()));
  figures.rangeLu = loudnessRange(shortTerm);
  figures.samplePeakDbfs = samplePeak > 0 ? 20.0 * std::log10(samplePeak) : minusInfinity;
  figures.truePeakDbtp = truePeak > 0 ? 20.0 * std::log10(truePeak) : minusInfinity;
  return figures;
}

LoudnessFigures measureLoudness(std::span<const float> mono) {
  return measureLoudness(std::span<const std::span<const float>>(&mono, 1));
}

}  // namespace plinkwell
