/*
 * Renders a Patch to float samples with plain arithmetic, one sample at a time. synth mixes the
 * events into one buffer, then runs the whole buffer through filter, saturation, bit reduction,
 * echo, end fade and peak scaling. Eight voices are computed inside synth; for the rest, engine
 * returns a closure that keeps its own oscillator state and must be called once per sample in
 * rising order. Random numbers come from a noise stream shared by all events and a separate stream
 * per event, so the order and number of draws are part of the result.
 */
#include "reference_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/kinds.h"
#include "engine/numbers.h"
#include "engine/rng.h"

namespace plinkwell::reference {
namespace {

constexpr double sr = 48000;
// Takes its argument in turns, not radians: 0.25 is the top of the sine.
double sinT(double x) { return std::sin(tau * x); }
double frac(double x) { return x - std::floor(x); }

using SampleFn = std::function<double(int j, double hz, double phase, double u, double t)>;

// Lists the voices synth computes inline; any other name is sent to engine.
bool isBase(const std::string& v) {
  for (const char* k : {"pulse", "fm", "sine", "metal", "steps", "noise", "triangle", "saw"})
    if (v == k) return true;
  return false;
}

// Builds one cycle of 256 points for three waves in four sets. A set stops at 3, 7, 15 or 27
// harmonics, so a high note can use a set whose top harmonic stays below half the sample rate.
// Wave 0 is the same in every set.
std::array<std::array<std::array<double, 256>, 3>, 4> tables() {
  std::array<std::array<std::array<double, 256>, 3>, 4> t{};
  const int limits[4] = {3, 7, 15, 27};
  for (int s = 0; s < 4; ++s)
    for (int i = 0; i < 256; ++i) {
      const double x = tau * i / 256;
      double reed = 0, edge = 0;
      for (int h = 1; h <= limits[s]; ++h) {
        if (h % 2) reed += std::sin(h * x) / std::pow(h, 0.86);
        edge += (h % 2 ? 1 : -1) * std::sin(h * x) / std::pow(h, 0.88);
      }
      t[s][0][i] = 0.86 * (std::sin(x) + 0.12 * std::sin(3 * x));
      t[s][1][i] = 0.60 * reed;
      t[s][2][i] = 0.68 * edge;
    }
  return t;
}

// Returns the sample function for one event. Capturing by value gives each closure its own state,
// but R is held by reference, so the generator must outlive the closure. Draws made during set-up
// come before those of the first sample.
SampleFn engine(const std::string& voice, const Patch& p, const Event&, double h0, Rng& R) {
  const double duty = p.flavor.duty, ratio = p.flavor.ratio, edge = p.flavor.edge, decay = p.flavor.decay;
  if (voice == "pluck") {
    auto ring = std::make_shared<std::vector<double>>(4096, 0.0);
    int write = 0;
    double lp = 0;
    // One period in samples, for example 480 at 100 Hz. The string is excited for just this long.
    const int P = static_cast<int>(roundHalfUp(sr / clamp(h0, 21, 11000)));
    const double sustain = 0.977 + 0.017 * clamp((ratio - 1) / 3.2, 0, 1);
    return [=, &R](int j, double hz, double, double, double) mutable {
      // The delay is fractional: 440 Hz gives about 108.69 samples, so two neighbouring cells are
      // blended. The upper bound of 4093 keeps the read position positive and inside the ring of
      // 4096.
      const double d = clamp(sr / hz - 0.4, 3.3, 4093);
      const double pos = std::fmod(write - d + 4096, 4096);
      const int k = static_cast<int>(std::floor(pos));
      const double f = pos - k;
      auto& r = *ring;
      const double y = r[k] * (1 - f) + r[(k + 1) % 4096] * f;
      // Duty blends noise with a single sine cycle. No number is drawn once j reaches P.
      const double x = j < P ? ((2 * R() - 1) * duty + std::sin(tau * j / P) * (1 - duty)) * 0.8 : 0;
      lp += (0.27 + 0.63 * edge) * (y - lp);
      // Sustain lies between 0.977 and 0.994, so the loop loses energy on every pass. The old
      // value is read before this cell is overwritten.
      r[write] = (0.91 * lp + 0.09 * y) * sustain + x;
      write = (write + 1) % 4096;
      return ((j < P ? 0.48 * x : 0) + y) * 1.30;
    };
  }
  if (voice == "modal") {
    const double rs[6] = {
        1, 1.36 + 0.15 * ratio, 2.08 + 0.33 * ratio, 3.16 + 0.53 * ratio, 4.47 + 0.74 * ratio, 5.92 + 0.91 * ratio};
    std::array<double, 6> ph{};
    for (double& x : ph) x = 0.4 * R();
    return [=](int, double hz, double, double, double t) mutable {
      double sum = 0;
      for (int k = 0; k < 6; ++k) {
        const double f0 = rs[k] * hz;
        // Partials above 21600 Hz are left out because they would come near or pass half the
        // sample rate and fold back as false tones. At 11000 Hz and ratio 1, the second partial at
        // 16610 Hz stays and the third goes.
        if (f0 > 21600) continue;
        ph[k] = std::fmod(ph[k] + f0 / sr, 1.0);
        const double a = k == 0 ? 0.56 : (0.52 + 0.77 * duty) / (1 + 0.56 * k);
        // The k * k term makes higher partials die sooner: at decay 0.5 the rate is 7 for the
        // first and 49.5 for the sixth.
        sum += std::sin(tau * ph[k]) * a * std::exp(-t * (4 + 6 * decay + 1.7 * k * k));
      }
      return 0.84 * sum;
    };
  }
  if (voice == "additive") {
    return [=](int, double hz, double phase, double u, double) {
      double sum = 0, amps = 0;
      for (int h : {1, 2, 3, 4, 5, 6, 8, 11}) {
        // The list rises, so the first harmonic that is too high ends the loop. At 3000 Hz the 8th
        // would be 24000 Hz, which leaves 1 to 6.
        if (h * hz > 21120) break;
        const double a = h == 1 ? 0.82
                                : (h % 2 ? 0.57 : 0.15 + 0.64 * duty) / std::pow(h, 1.39 - 0.15 * ratio) *
                                      std::exp(-u * h * (0.14 + 0.20 * decay));
        sum += a * std::sin(tau * (phase * h + (h == 1 ? 0 : 0.065 * h)));
        amps += a;
      }
      // Dividing by at least 1 tames a loud sum without lifting a quiet one.
      return 1.08 * sum / std::max(1.0, amps);
    };
  }
  if (voice == "morph") {
    static const auto t = tables();
    return [=](int, double hz, double phase, double u, double) {
      // Picks the richest set whose top harmonic stays under 20640 Hz. At 1000 Hz, 27 harmonics
      // would reach 27000 Hz, so the set with 15 is used.
      const int set = 27 * hz < 20640 ? 3 : 15 * hz < 20640 ? 2 : 7 * hz < 20640 ? 1 : 0;
      // Stopping at 1.999 keeps a at 1 or less, so wave a + 1 exists.
      const double m = clamp(1.3 * duty + u * (0.65 + 0.32 * ratio), 0, 1.999);
      const int a = static_cast<int>(std::floor(m));
      const double g = m - a;
      const double k = phase * 256;
      const int i = static_cast<int>(std::floor(k));
      auto read = [&](int w) { return t[set][w][i] * (1 - (k - i)) + t[set][w][(i + 1) % 256] * (k - i); };
      return read(a) * (1 - g) + read(a + 1) * g;
    };
  }
  if (voice == "hardSync") {
    double slave = 0, prev = 0;
    return [=](int, double hz, double phase, double u, double) mutable {
      const double r = std::min(20880 / hz, 1 + ratio * (0.35 + 1.10 * duty * (1 - u)));
      // When the main phase wraps, the slave restarts in step with it. It starts at phase * r
      // instead of 0, because the wrap fell between two samples.
      slave = phase < prev ? phase * r : std::fmod(slave + r * hz / sr, 1.0);
      prev = phase;
      // Lowers the level to as little as 0.30 around the wrap, which softens the jump of the
      // restart.
      const double clean = clamp(std::min(phase, 1 - phase) / std::max(0.035, 2 * hz / sr), 0, 1);
      return (0.82 * sinT(slave) + 0.30 * sinT(phase)) * (0.30 + 0.70 * clean);
    };
  }
  if (voice == "pd") {
    return [=](int, double, double phase, double u, double) {
      const double bend = clamp(0.50 - (0.065 + 0.39 * duty) * std::exp(-u * (0.25 + 0.17 * ratio)), 0.09, 0.53);
      // Runs through the first half cycle by the time phase reaches bend and the second half in
      // what remains. Both pieces meet at 0.5, so there is no step.
      const double x = phase < bend ? 0.5 * phase / bend : 0.5 + 0.5 * (phase - bend) / (1 - bend);
      return 0.91 * sinT(x) + 0.12 * sinT(phase);
    };
  }
  if (voice == "lfsr") {
    const int w = duty < 0.41 ? 7 : 15;
    const double gain = 0.32 + 0.51 * edge;
    // The added 1 keeps the register from starting at zero, a state whose feedback is zero and
    // which would never change.
    uint32_t reg = static_cast<uint32_t>(std::floor(R() * (std::pow(2, w) - 1))) + 1;
    double clock = 1, y = 0;
    return [=](int, double hz, double phase, double, double) mutable {
      // With at most 0.96 added per sample, one shift per sample is enough to keep the clock below
      // 1.
      clock += clamp(hz * (5 + 6 * ratio) / sr, 0.012, 0.96);
      if (clock >= 1) {
        clock -= 1;
        const uint32_t fb = (reg ^ (reg >> 1)) & 1;
        reg = (reg >> 1) | (fb << (w - 1));
      }
      const double s = reg & 1 ? 1 : -1;
      y += gain * (s - y);
      return 0.96 * y + 0.095 * sinT(phase);
    };
  }
  if (voice == "pwm") {
    return [=](int, double, double phase, double u, double) {
      const double w = clamp(
          0.16 + 0.53 * duty + (0.49 * duty + 0.11) * std::sin(tau * (u * (0.38 + 0.29 * ratio) + 0.13)), 0.06, 0.87);
      // Subtracts the mean of the pulse, so a moving width does not shift the level: at w = 0.75
      // the values are 0.5 and -1.5 before scaling.
      return 0.70 * ((phase < w ? 1 : -1) - (2 * w - 1));
    };
  }
  if (voice == "delta") {
    double timer = 1, acc = 0;
    const double clock = clamp((1800 + 2300 * ratio) / sr, 0.04, 0.42), step = 0.023 + 0.175 * duty;
    return [=](int, double, double phase, double, double) mutable {
      timer += clock;
      if (timer >= 1) {
        timer -= 1;
        const double src =
            0.64 * std::sin(tau * phase) + 0.23 * std::sin(6 * pi * phase) + 0.12 * std::sin(10 * pi * phase);
        // The output can only move by one fixed step per tick, so it trails fast parts of the
        // source. At ratio 2 a tick comes every 7.5 samples.
        acc = clamp(src > acc ? acc + step : acc - step, -0.99, 0.99);
      }
      return acc;
    };
  }
  if (voice == "divider") {
    double prev = 0;
    int counter = 0;
    return [=](int, double, double phase, double, double) mutable {
      if (phase < prev) counter = (counter + 1) % 4;
      prev = phase;
      // o changes sign every cycle and q every second cycle, which puts them one and two octaves
      // below the note.
      const double q = counter < 2 ? 1 : -1, o = counter % 2 ? 1 : -1;
      return sinT(phase) * (0.99 - 0.50 * duty) + (0.68 * o + q * clamp(0.20 * ratio, 0.10, 0.75)) * duty * 0.78;
    };
  }
  if (voice == "xor") {
    double b = 0.17;
    return [=](int, double hz, double phase, double, double) mutable {
      b = std::fmod(b + hz * std::min(21120 / hz, 1.22 + 0.83 * ratio) / sr, 1.0);
      const bool same = (phase < duty) == (b < 0.43);
      // Counters the offset left by two uneven pulse widths; at duty 0.75 it is -0.07.
      const double dc = 4 * (duty - 0.5) * (0.43 - 0.5);
      return 0.90 * ((same ? -0.88 : 0.88) + dc);
    };
  }
  if (voice == "bitseq") {
    static const std::vector<std::vector<int>> patterns{{1, 1, 0, 0, 1, 0, 1, 0},
                                                        {1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0},
                                                        {1, 1, 0, 0, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 1, 0}};
    // Duty selects the pattern: 0.5 gives floor(1.5) = 1, the one with 12 steps. The vector is
    // static, so the closure may keep a reference to its element.
    const auto& pat = patterns[static_cast<size_t>(std::min(2.0, std::floor(3 * duty)))];
    double dc = 0;
    for (int bit : pat) dc += bit;
    dc /= static_cast<double>(pat.size());
    double state = 0;
    const int L = static_cast<int>(pat.size());
    return [=, &pat](int, double, double phase, double, double) mutable {
      const double y = 1.82 * (pat[std::min(L - 1, static_cast<int>(std::floor(phase * L)))] - dc);
      state += (0.22 + clamp(0.17 * ratio, 0.15, 0.74)) * (y - state);
      return state;
    };
  }
  if (voice == "impulse") {
    auto spring = [](double x) { return x >= 0 && x < 1 ? std::pow(std::sin(pi * x), 2) : 0.0; };
    return [=](int, double hz, double phase, double, double) {
      // Width of the positive bump as a part of the cycle. The negative bump starts where it ends
      // and is wider.
      const double w = clamp(0.016 + 0.16 * duty + 0.55 * hz / sr, 0.019, 0.24);
      return 0.98 * spring(phase / w) - (0.35 + 0.12 * ratio) * spring((phase - w) / (w * (1.28 + 0.10 * ratio)));
    };
  }
  if (voice == "duo") {
    double b = 0.27;
    return [=](int, double hz, double phase, double, double) mutable {
      // The second oscillator is 3 + 12 * ratio cents sharp, so 27 cents at ratio 2, with 1200
      // cents to the octave.
      b = std::fmod(b + hz * std::pow(2, (3 + 12 * ratio) / 1200) / sr, 1.0);
      const double amp = 0.23 + 0.56 * duty;
      return 1.43 * ((phase < 0.37 ? 0.63 : -0.37) * (1 - amp) + (b < 0.58 ? 0.42 : -0.58) * amp);
    };
  }
  if (voice == "fold") {
    return [=](int, double, double phase, double u, double) {
      const double k = 1.05 + 0.44 * ratio + duty * (0.70 + 1.10 * (1 - u));
      // Maps the driven sine so that values from -1 to 1 pass unchanged and larger ones fold back:
      // 1 gives 1, while 2 gives 0.
      const double x = (k * sinT(phase) + 1) / 4;
      return 0.95 * (1 - 4 * std::fabs(frac(x) - 0.5));
    };
  }
  if (voice == "gate") {
    double chop = 0.035;
    return [=](int, double, double phase, double, double) mutable {
      chop = std::fmod(chop + (9 + 10 * ratio) / sr, 1.0);
      const double w = 0.22 + 0.52 * duty;
      // Ramps over 0.065 of the gate cycle at both edges, because a hard switch would click.
      const double d = chop < w ? std::min({1.0, chop / 0.065, (w - chop) / 0.065}) : 0;
      return (0.77 * sinT(phase) + 0.22 * std::sin(6 * pi * phase)) * d;
    };
  }
  if (voice == "fm3") {
    double b = 0.17, c = 0.37;
    return [=](int, double hz, double phase, double u, double) mutable {
      b = std::fmod(b + hz * std::min(20640 / hz, 1 + roundHalfUp(ratio)) / sr, 1.0);
      c = std::fmod(c + hz * std::min(20640 / hz, 1.41 + 0.30 * ratio) / sr, 1.0);
      // The oscillators form a chain: c bends the phase of b, and b bends the phase of the note.
      // Both depths shrink as u grows.
      const double inner = sinT(c) * (1.1 + 3.3 * duty) * std::exp(-0.72 * u);
      return 0.96 * std::sin(tau * phase + std::sin(tau * b + inner) * (1.5 + 0.58 * ratio) * (1 - 0.58 * u));
    };
  }
  if (voice == "formant") {
    double b1 = 0, b2 = 0;
    return [=](int, double hz, double phase, double u, double) mutable {
      static constexpr double vw[4][2] = {{360, 2130}, {510, 1730}, {685, 1170}, {480, 1040}};
      // The limit of 2.999 keeps i + 1 within the four rows.
      const double k = clamp(u * (1.48 + 1.9 * duty) + 0.15, 0, 2.999);
      const int i = static_cast<int>(std::floor(k));
      const double f = k - i;
      // True on the first sample after the phase wraps. Restarting both resonances there ties them
      // to the pitch of the note.
      if (phase < hz / sr) b1 = b2 = 0;
      b1 = std::fmod(b1 + (vw[i][0] * (1 - f) + vw[i + 1][0] * f) * (0.28 * ratio + 0.58) / sr, 1.0);
      b2 = std::fmod(b2 + (vw[i][1] * (1 - f) + vw[i + 1][1] * f) * (0.28 * ratio + 0.58) / sr, 1.0);
      return 0.28 * sinT(phase) + (0.29 + 0.71 * std::exp(-8.5 * phase)) * (0.44 * sinT(b1) + 0.35 * sinT(b2));
    };
  }
  if (voice == "comb") {
    auto line = std::make_shared<std::vector<float>>(1024, 0.0f);
    int write = 0;
    return [=](int, double hz, double phase, double, double) mutable {
      // At 440 Hz and ratio 2 this is 48000 / 943.2, rounded to 51 samples. The limit of 900 stays
      // inside the line of 1024.
      const int delay = static_cast<int>(clamp(roundHalfUp(sr / (160 + hz * (0.62 + 0.58 * ratio))), 5, 900));
      auto& l = *line;
      const double prev = l[(write - delay + 1024) % 1024];
      const double core = 0.47 * sinT(phase) + 0.28 * std::sin(6 * pi * phase) + 0.16 * std::sin(14 * pi * phase);
      l[write] = static_cast<float>(core + (0.23 + 0.59 * duty) * prev);
      write = (write + 1) % 1024;
      return std::tanh(core - prev * (0.49 + 0.50 * duty));
    };
  }
  if (voice == "reed") {
    double g1 = 0, g2 = 0;
    return [=](int, double hz, double phase, double, double) mutable {
      const double x = sinT(phase), bias = 0.23 + 0.52 * duty;
      // The negative half is shrunk and the positive half boosted and capped, which makes the wave
      // lopsided.
      const double ex = x < 0 ? 0.22 * x : std::min(0.92, x * (0.63 + 1.5 * bias));
      const double c = clamp(0.12 + 0.047 * ratio + 0.45 * hz / sr, 0.03, 0.43);
      g1 += c * (ex - g1);
      g2 += 0.42 * c * (g1 - g2);
      // The difference of two low-pass stages settles to zero for a constant input, which removes
      // the offset of that lopsided wave.
      return 1.68 * (g1 - g2) + 0.25 * x;
    };
  }
  if (voice == "noiseFM") {
    double smooth = 0, goal = 0, clock = 0, jitter = 0;
    return [=, &R](int, double hz, double phase, double, double) mutable {
      clock += (180 + 720 * ratio) / sr;
      // A new random target is taken 180 + 720 * ratio times a second, about every 30 samples at
      // ratio 2, and smooth glides towards it.
      if (clock >= 1) {
        clock -= 1;
        goal = 2 * R() - 1;
      }
      smooth += (0.074 + 0.16 * duty) * (goal - smooth);
      jitter = std::fmod(jitter + (hz / sr) * smooth * (0.14 + 0.93 * duty), 1.0);
      return 0.76 * sinT(phase + jitter) + 0.18 * std::sin(6 * pi * (phase + 0.7 * jitter));
    };
  }
  // grains, and any key not listed
  struct Grain {
    // Age and length count samples, phase is in turns, and pitch multiplies the note's frequency.
    double age, length, phase, pitch, amp;
  };
  auto grains = std::make_shared<std::vector<Grain>>();
  const double D = sr * (0.010 + 0.031 * duty);
  int next = 0;
  return [=, &R](int j, double hz, double, double, double) mutable {
    // A new grain takes five draws in a fixed order: length, phase, pitch, level, then the gap to
    // the next one. Swapping them would change the sound for the same seed.
    if (j >= next) {
      Grain g{};
      g.age = 0;
      g.length = roundHalfUp(D * (0.70 + 0.7 * R()));
      g.phase = R();
      g.pitch = std::pow(2, (R() - 0.44) * (0.62 + 1.38 * edge));
      g.amp = 0.38 + 0.62 * R();
      grains->push_back(g);
      next = j + static_cast<int>(std::max(32.0, roundHalfUp(D * (1.15 + 0.72 * R()) / (1.15 + 0.47 * ratio))));
    }
    double sum = 0;
    auto& gs = *grains;
    // Goes backwards so that erasing a finished grain shifts only those already handled.
    for (int i = static_cast<int>(gs.size()) - 1; i >= 0; --i) {
      Grain& g = gs[i];
      const double w = g.age / g.length;
      if (w >= 1) {
        gs.erase(gs.begin() + i);
        continue;
      }
      g.phase = std::fmod(g.phase + std::min(hz * g.pitch, 20640.0) / sr, 1.0);
      sum += std::sin(tau * g.phase) * std::pow(std::sin(pi * w), 2) * g.amp;
      g.age += 1;
    }
    return std::tanh(0.89 * sum);
  };
}

}  // namespace

std::vector<float> synth(const Patch& p) {
  const int n = p.n;
  // A length of zero or less returns an empty buffer, and an unknown kind returns n zeros.
  std::vector<float> out(std::max(0, n), 0.0f);
  const Kind* kind = findKind(p.kind);
  if (n <= 0 || !kind) return out;
  const double base = kind->hz * std::pow(2, p.pitch / 12);
  const std::string body(bodyOf(*kind));
  const bool boomBody = body == "boom", impact = body == "boom" || body == "hit";
  const Fx& fx = p.fx;
  const Flavor& fl = p.flavor;
  // Created once for the whole patch, so the noise of an event depends on how many draws the
  // earlier events made.
  Rng noise = rng(p.seed ^ 0x7AF21605u);

  for (const Event& e : p.events) {
    const std::string voice = e.voice ? *e.voice : p.voice;
    const int first = static_cast<int>(std::floor(e.start * n));
    const int last = static_cast<int>(std::min<double>(n, roundHalfUp(e.end * n)));
    const int length = last - first;
    // Besides dropping very short events, this keeps length - 1 above zero for the division that
    // gives u.
    if (length < 4) continue;
    // Seeded from the patch seed, start and from, not from the event's position in the list. It is
    // declared before extra, whose closure may refer to it.
    Rng eventRand = rng(p.seed ^ bits32(std::floor(e.start * 0x37F14AA1)) ^ bits32(roundHalfUp(e.from * 4096)));
    SampleFn extra;
    if (!isBase(voice)) extra = engine(voice, p, e, base * std::pow(2, e.from / 12), eventRand);
    // 48 samples make a millisecond, so an attack of 3 is 144 samples. The cap keeps the ramp
    // within the event, and the floor of 1 avoids dividing by zero.
    const double at = std::max(1.0, std::min(0.80 * length, 48 * fx.attack));
    const double rel = std::max(1.0, std::min(0.88 * length, 48 * fx.release));
    const double cut = boomBody ? 170 + 1900 * fl.edge : 660 + 4100 * fl.edge;
    const int step =
        static_cast<int>(voice == "noise" ? roundHalfUp(4 + 19 * (1 - fl.edge)) : roundHalfUp(2 + 4 * (1 - fl.edge)));
    double phase = 0, mod = 0, hi = 0, lo = 0, held = 0;
    int hold = 0;
    for (int j = 0; j < length; ++j) {
      const double u = static_cast<double>(j) / (length - 1);
      const double t = j / sr;
      // Sweep is a percentage of the glide: 0 holds from, 100 arrives at to. From 0 to 12 with
      // curve 2, the middle of the event is at 3 semitones.
      const double pu = e.from + (e.to - e.from) * (fx.sweep / 100) * std::pow(u, e.curve);
      const double hz = std::min(11000.0, base * std::pow(2, pu / 12));
      phase = std::fmod(phase + hz / 48000, 1.0);
      mod = std::fmod(mod + hz * fl.ratio / 48000, 1.0);
      // With edge 0.5, step is 14 for noise and 4 for other voices, so a value lasts 15 or 5
      // samples.
      if (hold <= 0) {
        held = 2 * noise() - 1;
        hold = step + 1;  // drawn on the first sample, then every step + 1 samples
      }
      hold -= 1;
      const double c = boomBody ? cut * (0.12 + 0.88 * std::pow(1 - u, 1.7)) : cut;
      const double brightness = 1 - std::exp(-tau * c / 48000);
      hi += brightness * (held - hi);
      lo += 0.023 * (hi - lo);
      const double band = hi - 0.61 * lo;
      const double sine = std::sin(tau * phase);
      const double pulse = (phase < fl.duty ? 1 : -1) - (2 * fl.duty - 1);
      const double triangle = 1 - 4 * std::fabs(phase - 0.5);
      const double saw = 2 * phase - 1;
      const double fm =
          std::sin(tau * phase + (1.2 + 4.1 * fl.edge) * std::exp(-u * (0.6 + 2.1 * fl.decay)) * std::sin(tau * mod));
      // The end of the event is down to exp(-D) before the ramps: with decay 0.5, about 0.31, or
      // 0.014 for a boom body.
      const double D = boomBody ? 2.1 + 4.3 * fl.decay : 0.16 + 2 * fl.decay;
      const double env = clamp(j / at, 0, 1) * clamp((length - 1 - j) / rel, 0, 1) * std::exp(-u * D);
      double v;
      if (extra) {
        v = extra(j, hz, phase, u, t);
      } else if (voice == "sine") {
        v = sine;
      } else if (voice == "metal") {
        v = (0.45 + 0.55 * std::sin(tau * mod)) * std::sin(tau * phase) + 0.11 * band;
      } else if (voice == "steps") {
        // Rounds the saw to thirds, which gives seven levels from -1 to 1; 0.5 becomes 2/3.
        v = roundHalfUp(3 * saw) / 3 * 0.83 + 0.10 * band;
      } else if (!impact) {
        if (voice == "pulse")
          v = 0.74 * pulse + 0.20 * sine + 0.08 * fl.grit * band;
        else if (voice == "fm")
          v = 0.89 * fm + 0.22 * sine + 0.07 * fl.grit * band;
        else if (voice == "triangle")
          v = 0.85 * triangle + 0.22 * sine + 0.14 * fl.grit * band;
        else if (voice == "saw")
          v = 0.87 * saw + 0.24 * sine + 0.17 * fl.grit * band;
        else
          v = 0.61 * sine + (0.45 + 1.45 * fl.grit) * band + 0.13 * pulse;
      } else {
        // Fades by seconds, not by u, so a longer event does not stretch the thump.
        const double kick = std::sin(tau * phase) * std::exp(-t * (voice == "pulse" ? 17 : 7));
        const double crack = band * std::exp(-t * (voice == "noise" ? 5 : 23)) * (0.70 + 1.50 * fl.grit);
        if (voice == "pulse")
          v = 0.96 * kick + 0.27 * pulse * std::exp(-29 * t) + 0.58 * crack;
        else if (voice == "fm")
          v = 0.8 * kick + 0.69 * fm * std::exp(-8 * t) + 0.35 * crack;
        else if (voice == "triangle")
          v = 0.8 * kick + 0.42 * triangle + 0.30 * crack;
        else if (voice == "saw")
          v = 0.6 * kick + 0.65 * saw + 0.52 * crack;
        else
          v = 0.27 * kick + 1.52 * crack + 0.12 * sine;
      }
      const int i = first + j;
      // Adds to what is there, so overlapping events mix.
      if (i >= 0 && i < n) out[i] = static_cast<float>(out[i] + (v + band * fx.noise / 100) * e.level * env);
    }
  }

  const double lp = std::min(0.999, 1 - std::exp(-tau * fx.filter / 48000));
  std::vector<float> line(2352, 0.0f);
  // The closing fade takes 18 percent of the sound but at most 480 samples: 180 for n = 1000, 480
  // for n = 4800.
  const double F = std::min(0.18 * n, 480.0);
  double low = 0, peak = 0;
  for (int i = 0; i < n; ++i) {
    low += lp * (out[i] - low);
    double v = std::tanh(low * (0.90 + 0.065 * fx.drive));
    if (fx.bits < 16) {
      // Steps on each side of zero: 127 for 8 bits, 3 for 3 bits.
      const double q = std::pow(2, fx.bits - 1) - 1;
      v = roundHalfUp(v * q) / q;
    }
    if (fx.echo != 0) {
      const int k = i % 2352;
      const double old = line[k];
      // The line, 49 ms long, is fed before the echo is mixed into v, so the echo amount changes
      // how loud the repeats are but not how they die away.
      line[k] = static_cast<float>(v + 0.23 * old);
      v = v + 0.62 * (fx.echo / 100) * old;
    }
    out[i] = static_cast<float>(v * clamp((n - 1 - i) / F, 0, 1));
    // Measured after the fade, so the scaling below sees the final shape.
    peak = std::max(peak, std::fabs(static_cast<double>(out[i])));
  }
  // A silent buffer is left as it is, since dividing by a zero peak would spoil it.
  if (peak > 0) {
    // A missing or non-finite gain counts as 0 dB. The top of 2.63 dB brings the peak of 0.73 to
    // about 0.99, still below full scale.
    const double g = p.editGainDb && std::isfinite(*p.editGainDb) ? clamp(*p.editGainDb, -60, 2.63) : 0;
    const double factor = (0.73 / peak) * std::pow(10, g / 20);
    for (float& s : out) s = static_cast<float>(s * factor);
  }
  out[0] = 0;
  out[n - 1] = 0;
  return out;
}

}  // namespace plinkwell::reference
