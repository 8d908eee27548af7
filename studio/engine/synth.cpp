#include "engine/synth.h"

#include <algorithm>
#include <cmath>

#include "engine/extra_osc.h"
#include "engine/kinds.h"
#include "engine/numbers.h"
#include "engine/rng.h"
#include "engine/voices.h"

namespace plinkwell {
namespace {

/// What a voice may read of one sample: the synthesizer's own waveforms and the noise band.
struct SampleView {
  int j;
  double hz, phase, mod, u, t, band;
};

enum Base : int { bPulse, bFm, bSine, bMetal, bSteps, bNoise, bTriangle, bSaw };

struct Timbre {
  double edge, grit, decay, duty;
};

/// A base voice, fixed at compile time so the per-sample loop holds only its own formula.
template <int V, bool Impact>
struct BaseVoice {
  Timbre f;
  static constexpr bool usesMod = (V == bFm || V == bMetal);

  double operator()(const SampleView& s) const {
    const double sine = std::sin(tau * s.phase);
    auto pulse = [&] { return (s.phase < f.duty ? 1.0 : -1.0) - (2 * f.duty - 1); };
    auto triangle = [&] { return 1 - 4 * std::fabs(s.phase - 0.5); };
    auto saw = [&] { return 2 * s.phase - 1; };
    auto fm = [&] {
      return std::sin(tau * s.phase + (1.2 + 4.1 * f.edge) * std::exp(-s.u * (0.6 + 2.1 * f.decay)) * std::sin(tau * s.mod));
    };
    if constexpr (V == bSine) return sine;
    if constexpr (V == bMetal) return (0.45 + 0.55 * std::sin(tau * s.mod)) * sine + 0.11 * s.band;
    if constexpr (V == bSteps) return roundHalfUp(3 * saw()) / 3 * 0.83 + 0.10 * s.band;
    if constexpr (!Impact) {
      if constexpr (V == bPulse) return 0.74 * pulse() + 0.20 * sine + 0.08 * f.grit * s.band;
      if constexpr (V == bFm) return 0.89 * fm() + 0.22 * sine + 0.07 * f.grit * s.band;
      if constexpr (V == bTriangle) return 0.85 * triangle() + 0.22 * sine + 0.14 * f.grit * s.band;
      if constexpr (V == bSaw) return 0.87 * saw() + 0.24 * sine + 0.17 * f.grit * s.band;
      if constexpr (V == bNoise) return 0.61 * sine + (0.45 + 1.45 * f.grit) * s.band + 0.13 * pulse();
    } else {
      const double kick = sine * std::exp(-s.t * (V == bPulse ? 17.0 : 7.0));
      const double crack = s.band * std::exp(-s.t * (V == bNoise ? 5.0 : 23.0)) * (0.70 + 1.50 * f.grit);
      if constexpr (V == bPulse) return 0.96 * kick + 0.27 * pulse() * std::exp(-29 * s.t) + 0.58 * crack;
      if constexpr (V == bFm) return 0.8 * kick + 0.69 * fm() * std::exp(-8 * s.t) + 0.35 * crack;
      if constexpr (V == bTriangle) return 0.8 * kick + 0.42 * triangle() + 0.30 * crack;
      if constexpr (V == bSaw) return 0.6 * kick + 0.65 * saw() + 0.52 * crack;
      if constexpr (V == bNoise) return 0.27 * kick + 1.52 * crack + 0.12 * sine;
    }
    return 0.0;
  }
};

/// An extra engine seen through the same view as the base voices.
template <class E>
struct EngineVoice {
  E& engine;
  static constexpr bool usesMod = false;
  double operator()(const SampleView& s) const { return engine(s.j, s.hz, s.phase, s.u, s.t); }
};

/// Everything one event needs that does not change from sample to sample.
struct EventPlan {
  const Event& e;
  int first, length;
  double base, at, rel, cut, envDecay, sweep, ratio, noiseMix;
  int step;
  bool boomBody;
};

template <class VoiceFn>
void renderEvent(const EventPlan& ev, VoiceFn voice, Rng& noise, float* out, int n) {
  const Event& e = ev.e;
  double phase = 0, mod = 0, hi = 0, lo = 0, held = 0;
  int hold = 0;
  const double last = ev.length - 1;
  const double motion = (e.to - e.from) * (ev.sweep / 100);
  const double steadyBrightness = 1 - std::exp(-tau * ev.cut / rate);
  for (int j = 0; j < ev.length; ++j) {
    const double u = j / last;
    const double t = j / static_cast<double>(rate);
    const double semis = e.from + motion * std::pow(u, e.curve);
    const double hz = std::fmin(11000.0, ev.base * std::exp2(semis / 12));
    phase = mod1(phase + hz / rate);
    if constexpr (VoiceFn::usesMod) mod = mod1(mod + hz * ev.ratio / rate);
    // A new held value on the first sample and then every step + 1 samples.
    if (hold <= 0) {
      held = 2 * noise() - 1;
      hold = ev.step + 1;
    }
    --hold;
    const double brightness =
        ev.boomBody ? 1 - std::exp(-tau * ev.cut * (0.12 + 0.88 * std::pow(1 - u, 1.7)) / rate) : steadyBrightness;
    hi += brightness * (held - hi);
    lo += 0.023 * (hi - lo);
    const double band = hi - 0.61 * lo;
    const double envelope = clamp(j / ev.at, 0, 1) * clamp((last - j) / ev.rel, 0, 1) * std::exp(-u * ev.envDecay);
    const double v = voice(SampleView{j, hz, phase, mod, u, t, band});
    const int at = ev.first + j;
    if (at < 0 || at >= n) continue;
    out[at] = static_cast<float>(out[at] + (v + band * ev.noiseMix) * e.level * envelope);
  }
}

template <bool Impact>
void renderBase(int v, const EventPlan& ev, const Timbre& f, Rng& noise, float* out, int n) {
  switch (v) {
    case bPulse: return renderEvent(ev, BaseVoice<bPulse, Impact>{f}, noise, out, n);
    case bFm: return renderEvent(ev, BaseVoice<bFm, Impact>{f}, noise, out, n);
    case bSine: return renderEvent(ev, BaseVoice<bSine, Impact>{f}, noise, out, n);
    case bMetal: return renderEvent(ev, BaseVoice<bMetal, Impact>{f}, noise, out, n);
    case bSteps: return renderEvent(ev, BaseVoice<bSteps, Impact>{f}, noise, out, n);
    case bNoise: return renderEvent(ev, BaseVoice<bNoise, Impact>{f}, noise, out, n);
    case bTriangle: return renderEvent(ev, BaseVoice<bTriangle, Impact>{f}, noise, out, n);
    default: return renderEvent(ev, BaseVoice<bSaw, Impact>{f}, noise, out, n);
  }
}

/// Low-pass, saturation, bit-crush, echo and end fade, in place; returns the peak.
double outputChain(std::vector<float>& buf, const Fx& fx) {
  const int n = static_cast<int>(buf.size());
  const double lp = std::fmin(0.999, 1 - std::exp(-tau * fx.filter / rate));
  const double gain = 0.90 + 0.065 * fx.drive;
  // Depths below 2 would leave no step to quantise to; they pass unquantised.
  const double q = std::exp2(fx.bits - 1) - 1;
  const bool crush = fx.bits < 16 && q >= 1;
  const bool echo = fx.echo != 0;
  const double echoMix = 0.62 * (fx.echo / 100);
  std::vector<float> line(echo ? echoLineLength : 0, 0.0f);
  const double fade = std::fmin(0.18 * n, 480);
  double low = 0, peak = 0;
  for (int i = 0; i < n; ++i) {
    low += lp * (buf[i] - low);
    double v = std::tanh(low * gain);
    if (crush) v = roundHalfUp(v * q) / q;
    if (echo) {
      const int k = i % echoLineLength;
      const double old = line[k];
      line[k] = static_cast<float>(v + 0.23 * old);
      v = v + echoMix * old;
    }
    buf[i] = static_cast<float>(v * clamp((n - 1 - i) / fade, 0, 1));
    peak = std::fmax(peak, std::fabs(static_cast<double>(buf[i])));
  }
  return peak;
}

}  // namespace

double patchEditorGain(const Patch& p) {
  if (!p.editGainDb || !std::isfinite(*p.editGainDb)) return 0;
  return clamp(*p.editGainDb, -60, editorGainMax);
}

std::vector<float> synth(const Patch& p) {
  const int n = std::max(0, p.n);
  std::vector<float> out(static_cast<size_t>(n), 0.0f);
  const Kind* kind = findKind(p.kind);
  if (!kind || n == 0) return out;

  const double base = kind->hz * std::exp2(p.pitch / 12);
  const std::string_view body = bodyOf(*kind);
  const bool boomBody = body == "boom";
  const bool impactBody = boomBody || body == "hit";
  const Fx& fx = p.fx;
  const Flavor& fl = p.flavor;
  const Timbre timbre{fl.edge, fl.grit, fl.decay, fl.duty};
  Rng noise = rng(p.seed ^ 0x7AF21605u);

  for (const Event& e : p.events) {
    const std::string_view voice = e.voice ? std::string_view(*e.voice) : std::string_view(p.voice);
    // Positions are clamped before they become integers so odd values cannot overflow.
    const double firstPos = std::floor(clamp(e.start * n, -1e9, 1e9));
    const double lastPos = std::fmin(n, roundHalfUp(clamp(e.end * n, -1e9, 1e9)));
    if (!(lastPos - firstPos >= 4)) continue;
    const int first = static_cast<int>(firstPos);
    const int length = static_cast<int>(lastPos - firstPos);
    const int vi = voiceIndex(voice);
    EventPlan ev{e,
                 first,
                 length,
                 base,
                 std::fmax(1, std::fmin(0.80 * length, 48 * fx.attack)),
                 std::fmax(1, std::fmin(0.88 * length, 48 * fx.release)),
                 boomBody ? 170 + 1900 * fl.edge : 660 + 4100 * fl.edge,
                 boomBody ? 2.1 + 4.3 * fl.decay : 0.16 + 2 * fl.decay,
                 fx.sweep,
                 fl.ratio,
                 fx.noise / 100,
                 static_cast<int>(vi == bNoise ? roundHalfUp(4 + 19 * (1 - fl.edge)) : roundHalfUp(2 + 4 * (1 - fl.edge))),
                 boomBody};
    Rng eventRand = rng(eventSeed(p, e));
    auto engine = extraOsc(voice, p, e, base * std::exp2(e.from / 12), eventRand);
    if (engine) {
      std::visit([&](auto& eng) { renderEvent(ev, EngineVoice<std::decay_t<decltype(eng)>>{eng}, noise, out.data(), n); },
                 *engine);
    } else if (impactBody) {
      renderBase<true>(vi, ev, timbre, noise, out.data(), n);
    } else {
      renderBase<false>(vi, ev, timbre, noise, out.data(), n);
    }
  }

  const double peak = outputChain(out, fx);
  if (peak > 0) {
    const double factor = (editorNominalPeak / peak) * std::pow(10.0, patchEditorGain(p) / 20);
    for (float& s : out) s = static_cast<float>(s * factor);
  }
  out.front() = 0.0f;
  out.back() = 0.0f;
  return out;
}

}  // namespace plinkwell
