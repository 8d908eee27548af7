#include "engine/synth.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>

#include "engine/extra_osc.h"
#include "engine/kinds.h"
#include "engine/numbers.h"
#include "engine/poly_math.h"
#include "engine/rng.h"
#include "engine/synth_stages.h"
#include "engine/target_clones.h"
#include "engine/voices.h"

// Each event is rendered in blocks of `block` samples, one pass per quantity: positions and
// pitch, the phases, the noise band, the envelope, the voice and the mix into the buffer.
// The passes without a loop-carried state (pitch, envelope, most voices) are plain
// arithmetic over arrays and vectorise; the serial ones (phases, noise filters, engines)
// hold only their recurrences. The per-sample transcendentals come from poly_math.h. The
// phases are formed exactly as the formulas state (an add and a wrap), so comparisons
// against a phase (pulse width, wrap detection) decide as the straightforward loop does.

namespace plinkwell {
namespace {

constexpr int block = 256;
static_assert(block <= engineBlock);

/// exp(-rate * k) for k = 0..block-1: a decay within a block is the decay at the block's
/// start times one entry, so the sample loop needs no exponential of its own.
struct DecayTable {
  double step[block];
  double rate = -1;  ///< the rate the table holds; refilled only when it changes
  void fill(double r) {
    if (r == rate) return;
    rate = r;
    for (int k = 0; k < block; ++k) step[k] = poly::exp(-r * k);
  }
  /// out[k] = exp(-rate * (start + k)), as exp(-rate * start) * exp(-rate * k).
  void apply(double start, double* out, int count) const {
    const double first = std::exp(-rate * start);
    for (int k = 0; k < count; ++k) out[k] = first * step[k];
  }
};

/// Per-block arrays, allocated once per render.
struct Scratch {
  double u[block], t[block], hz[block], phase[block], mod[block], bright[block], band[block], env[block], v[block];
  /// The voice's own decays: impact kick, crack and tail (in t), the FM index (in u).
  double fadeA[block], fadeB[block], fadeC[block], fadeU[block];
  DecayTable envTable, tableA, tableB, tableC, tableU;
};

enum Base : int { bPulse, bFm, bSine, bMetal, bSteps, bNoise, bTriangle, bSaw };

struct Timbre {
  double edge, grit, decay, duty;
};

/// A base voice, fixed at compile time so its pass holds only its own formula.
template <int V, bool Impact>
struct BaseVoice {
  Timbre f;
  double fmIndex, fmFade;
  static constexpr bool usesMod = (V == bFm || V == bMetal);
  static constexpr bool usesBand = V != bSine;
  static constexpr bool serial = false;
  /// Which decays the voice reads, and their rates per second (fadeA, fadeB, fadeC) and
  /// per unit of u (fadeU, set from the flavor).
  static constexpr bool impactFades = Impact && V != bSine && V != bMetal && V != bSteps;
  static constexpr bool tailFade = impactFades && (V == bPulse || V == bFm);
  static constexpr bool fmFades = V == bFm;
  static constexpr double kickRate = V == bPulse ? 17.0 : 7.0;
  static constexpr double crackRate = V == bNoise ? 5.0 : 23.0;
  static constexpr double tailRate = V == bPulse ? 29.0 : 8.0;

  explicit BaseVoice(const Timbre& timbre)
      : f(timbre), fmIndex(1.2 + 4.1 * timbre.edge), fmFade(0.6 + 2.1 * timbre.decay) {}

  double operator()(const Scratch& s, int i) const {
    const double phase = s.phase[i], band = s.band[i];
    const double sine = poly::sinTurns(phase);
    auto pulse = [&] { return (phase < f.duty ? 1.0 : -1.0) - (2 * f.duty - 1); };
    auto triangle = [&] { return 1 - 4 * std::fabs(phase - 0.5); };
    auto saw = [&] { return 2 * phase - 1; };
    // sin(2 pi phase + x) with x in radians, taken in turns; fadeU holds exp(-u * fmFade).
    auto fm = [&] { return poly::sinTurns(phase + fmIndex * s.fadeU[i] * poly::sinTurns(s.mod[i]) / tau); };
    if constexpr (V == bSine) return sine;
    if constexpr (V == bMetal) return (0.45 + 0.55 * poly::sinTurns(s.mod[i])) * sine + 0.11 * band;
    if constexpr (V == bSteps) return poly::roundHalfUp(3 * saw()) / 3 * 0.83 + 0.10 * band;
    if constexpr (!Impact) {
      if constexpr (V == bPulse) return 0.74 * pulse() + 0.20 * sine + 0.08 * f.grit * band;
      if constexpr (V == bFm) return 0.89 * fm() + 0.22 * sine + 0.07 * f.grit * band;
      if constexpr (V == bTriangle) return 0.85 * triangle() + 0.22 * sine + 0.14 * f.grit * band;
      if constexpr (V == bSaw) return 0.87 * saw() + 0.24 * sine + 0.17 * f.grit * band;
      if constexpr (V == bNoise) return 0.61 * sine + (0.45 + 1.45 * f.grit) * band + 0.13 * pulse();
    } else {
      // fadeA = exp(-kickRate t), fadeB = exp(-crackRate t), fadeC = exp(-tailRate t).
      const double kick = sine * s.fadeA[i];
      const double crack = band * s.fadeB[i] * (0.70 + 1.50 * f.grit);
      if constexpr (V == bPulse) return 0.96 * kick + 0.27 * pulse() * s.fadeC[i] + 0.58 * crack;
      if constexpr (V == bFm) return 0.8 * kick + 0.69 * fm() * s.fadeC[i] + 0.35 * crack;
      if constexpr (V == bTriangle) return 0.8 * kick + 0.42 * triangle() + 0.30 * crack;
      if constexpr (V == bSaw) return 0.6 * kick + 0.65 * saw() + 0.52 * crack;
      if constexpr (V == bNoise) return 0.27 * kick + 1.52 * crack + 0.12 * sine;
    }
    return 0.0;
  }
};

/// An extra engine: called in sample order, since it carries state from sample to sample.
template <class E>
struct EngineVoice {
  E& engine;
  static constexpr bool usesMod = false;
  static constexpr bool usesBand = false;
  static constexpr bool serial = true;
  static constexpr bool impactFades = false, tailFade = false, fmFades = false;
};

using stages::EventPlan;

/// Where an event's blocks go: added into the buffer (a whole render) or kept as they are.
struct MixInto {
  float* out;
  int n;
};
struct KeepValues {
  double* v;
  double* band;  ///< written only when the band is heard
};

/// The noise hold length as an integer. Readers keep `edge` in 0..1 (2 to 23 samples); the
/// bound only keeps the conversion defined for any recipe.
inline int holdStep(double samples) { return static_cast<int>(clamp(samples, -1e6, 1e6)); }

/// Advances a phase by `inc` turns and wraps it as the remainder by 1 does.
inline double advance(double phase, double inc) { return poly::mod1(phase + inc); }

/// Pitch in Hz for each sample of the block: min(11000, base * 2^(p(u)/12)).
PLINKWELL_HOT void pitchPass(const EventPlan& ev, Scratch& s, int count) {
  const double from = ev.e.from, curve = ev.e.curve, motion = ev.motion, base = ev.base;
  const double* u = s.u;
  double* hz = s.hz;
  if (motion == 0) {
    std::fill_n(hz, count, std::fmin(11000.0, base * std::exp2(from / 12)));
  } else if (curve == 1) {
    for (int i = 0; i < count; ++i) hz[i] = poly::min(11000.0, base * poly::exp2((from + motion * u[i]) / 12));
  } else if (curve > 0 && curve < 1e6) {
    for (int i = 0; i < count; ++i)
      hz[i] = poly::min(11000.0, base * poly::exp2((from + motion * poly::pow(u[i], curve)) / 12));
  } else {  // never produced: curves are positive; kept exact rather than fast
    for (int i = 0; i < count; ++i)
      hz[i] = poly::min(11000.0, base * std::exp2((from + motion * std::pow(u[i], curve)) / 12));
  }
}

/// exp(-u D) with u = j / last, as a decay of D / last per sample.
inline void envelopeTable(const EventPlan& ev, Scratch& s) { s.envTable.fill(ev.envDecay / (ev.length - 1)); }

/// The envelope of samples j0 .. j0 + count - 1 into s.env; the table must be filled.
inline void envelopePass(const EventPlan& ev, Scratch& s, int j0, int count) {
  const double last = ev.length - 1;
  s.envTable.apply(j0, s.env, count);
  // The attack and release ramps are 1 away from the two ends.
  if (j0 < ev.at || j0 + count - 1 > last - ev.rel) {
    for (int i = 0; i < count; ++i) {
      const double j = j0 + i;
      s.env[i] *= poly::clamp(j / ev.at, 0, 1) * poly::clamp((last - j) / ev.rel, 0, 1);
    }
  }
}

/// Adds samples j0 .. j0 + count - 1 of an event into the buffer, each rounded to float.
inline void addBlock(const EventPlan& ev, bool needBand, int j0, int count, const double* v, const double* band,
                     const double* env, float* out, int n) {
  // Writes outside the buffer are dropped; producers never make them.
  const int from = std::max(0, -(ev.first + j0)), to = std::min(count, n - (ev.first + j0));
  float* dst = out + ev.first + j0;
  const double level = ev.e.level, noiseShare = ev.noise;
  if (needBand) {
    for (int i = from; i < to; ++i)
      dst[i] = static_cast<float>(dst[i] + (v[i] + band[i] * noiseShare / 100) * level * env[i]);
  } else {
    // Without the band term the sum is v exactly: the band is finite and its share 0.
    for (int i = from; i < to; ++i) dst[i] = static_cast<float>(dst[i] + v[i] * level * env[i]);
  }
}

template <class Voice, class Sink>
PLINKWELL_CLONES void renderEvent(const EventPlan& ev, Voice voice, Rng& noise, Sink sink, Scratch& s) {
  const double last = ev.length - 1;
  const bool needBand = Voice::usesBand || ev.noise != 0;
  const double steadyBrightness = 1 - std::exp(-tau * ev.cut / 48000);
  if constexpr (std::is_same_v<Sink, MixInto>) envelopeTable(ev, s);
  if constexpr (!Voice::serial) {
    if constexpr (Voice::impactFades) {
      s.tableA.fill(Voice::kickRate / 48000);
      s.tableB.fill(Voice::crackRate / 48000);
      if constexpr (Voice::tailFade) s.tableC.fill(Voice::tailRate / 48000);
    }
    if constexpr (Voice::fmFades) s.tableU.fill(voice.fmFade / last);
  }
  double phase = 0, mod = 0, hi = 0, lo = 0, held = 0;
  int hold = 0;
  for (int j0 = 0; j0 < ev.length; j0 += block) {
    const int count = std::min(block, ev.length - j0);
    for (int i = 0; i < count; ++i) s.u[i] = (j0 + i) / last;
    if constexpr (Voice::serial)  // only engines read the time; base voices take decays from tables
      for (int i = 0; i < count; ++i) s.t[i] = (j0 + i) / 48000.0;
    pitchPass(ev, s, count);
    // hz <= 11000, so a phase in [0, 1) moves by less than 1 and one subtraction is the
    // remainder; the modulator is as safe for ratios in 0..4.36.
    for (int i = 0; i < count; ++i) {
      const double x = phase + s.hz[i] / 48000;
      s.phase[i] = phase = x >= 1 ? x - 1 : x;
    }
    if constexpr (Voice::usesMod) {
      if (ev.ratio >= 0 && ev.ratio * 11000 < 48000) {
        for (int i = 0; i < count; ++i) {
          const double x = mod + s.hz[i] * ev.ratio / 48000;
          s.mod[i] = mod = x >= 1 ? x - 1 : x;
        }
      } else {
        for (int i = 0; i < count; ++i) s.mod[i] = mod = advance(mod, s.hz[i] * ev.ratio / 48000);
      }
    }
    if (needBand) {
      if (ev.boomBody) {
        for (int i = 0; i < count; ++i) {
          const double c = ev.cut * (0.12 + 0.88 * poly::pow(1 - s.u[i], 1.7));
          s.bright[i] = 1 - poly::exp(-tau * c / 48000);
        }
      } else {
        std::fill_n(s.bright, count, steadyBrightness);
      }
      for (int i = 0; i < count; ++i) {
        // A new held value on the first sample and then every step + 1 samples.
        if (hold <= 0) {
          held = 2 * noise() - 1;
          hold = ev.step + 1;
        }
        --hold;
        hi += s.bright[i] * (held - hi);
        lo += 0.023 * (hi - lo);
        s.band[i] = hi - 0.61 * lo;
      }
    }
    if constexpr (requires { voice.engine.block(EngineBlock{}, s.v); }) {
      voice.engine.block(EngineBlock{j0, count, s.hz, s.phase, s.u, s.t}, s.v);
    } else if constexpr (Voice::serial) {
      for (int i = 0; i < count; ++i) s.v[i] = voice.engine(j0 + i, s.hz[i], s.phase[i], s.u[i], s.t[i]);
    } else {
      if constexpr (Voice::impactFades) {
        s.tableA.apply(j0, s.fadeA, count);
        s.tableB.apply(j0, s.fadeB, count);
        if constexpr (Voice::tailFade) s.tableC.apply(j0, s.fadeC, count);
      }
      if constexpr (Voice::fmFades) s.tableU.apply(j0, s.fadeU, count);
      for (int i = 0; i < count; ++i) s.v[i] = voice(s, i);
    }
    if constexpr (std::is_same_v<Sink, MixInto>) {
      envelopePass(ev, s, j0, count);
      addBlock(ev, needBand, j0, count, s.v, s.band, s.env, sink.out, sink.n);
    } else {
      std::copy_n(s.v, count, sink.v + j0);
      if (needBand) std::copy_n(s.band, count, sink.band + j0);
    }
  }
  if (!needBand) {
    // The band is not heard, but the shared noise generator must still advance as if it
    // were drawn: once on the first sample and then every step + 1 samples.
    const int period = std::max(1, ev.step + 1);
    for (int k = (ev.length + period - 1) / period; k > 0; --k) noise();
  }
}

template <bool Impact, class Sink>
void renderBase(int v, const EventPlan& ev, const Timbre& f, Rng& noise, Sink out, Scratch& s) {
  switch (v) {
    case bPulse:
      return renderEvent(ev, BaseVoice<bPulse, Impact>{f}, noise, out, s);
    case bFm:
      return renderEvent(ev, BaseVoice<bFm, Impact>{f}, noise, out, s);
    case bSine:
      return renderEvent(ev, BaseVoice<bSine, Impact>{f}, noise, out, s);
    case bMetal:
      return renderEvent(ev, BaseVoice<bMetal, Impact>{f}, noise, out, s);
    case bSteps:
      return renderEvent(ev, BaseVoice<bSteps, Impact>{f}, noise, out, s);
    case bNoise:
      return renderEvent(ev, BaseVoice<bNoise, Impact>{f}, noise, out, s);
    case bTriangle:
      return renderEvent(ev, BaseVoice<bTriangle, Impact>{f}, noise, out, s);
    default:
      return renderEvent(ev, BaseVoice<bSaw, Impact>{f}, noise, out, s);
  }
}

/// Largest |x| of a block, with four running maxima so the comparisons do not wait on
/// each other.
PLINKWELL_HOT double blockPeak(const float* x, int count) {
  double m[4] = {0, 0, 0, 0};
  int i = 0;
  for (; i + 4 <= count; i += 4)
    for (int k = 0; k < 4; ++k) m[k] = poly::max(m[k], std::fabs(static_cast<double>(x[i + k])));
  for (; i < count; ++i) m[0] = poly::max(m[0], std::fabs(static_cast<double>(x[i])));
  return poly::max(poly::max(m[0], m[1]), poly::max(m[2], m[3]));
}

/// Low-pass, saturation, bit-crush, echo and end fade, in place; returns the peak.
PLINKWELL_CLONES double chainPass(std::vector<float>& buf, const Fx& fx, Scratch& s) {
  const int n = static_cast<int>(buf.size());
  const double lp = std::fmin(0.999, 1 - std::exp(-tau * fx.filter / 48000));
  // low += lp (x - low) is low = a low + lp x; taken four samples at a time from the low
  // before them, the dependent chain is one multiply-add per four samples.
  const double a = 1 - lp, a2 = a * a, a3 = a2 * a, a4 = a2 * a2;
  const double gain = 0.90 + 0.065 * fx.drive;
  // Depths below 2 would leave no level to quantise to (q = 0 divides by zero); they pass
  // unquantised.
  const double q = std::exp2(fx.bits - 1) - 1;
  const bool crush = fx.bits < 16 && q >= 1;
  const bool echo = fx.echo != 0;
  const double echoMix = 0.62 * (fx.echo / 100);
  std::vector<float> line(echo ? echoLineLength : 0, 0.0f);
  const double fade = std::fmin(0.18 * n, 480);
  double low = 0, peak = 0;
  int k = 0;
  double* v = s.v;
  for (int i0 = 0; i0 < n; i0 += block) {
    const int count = std::min(block, n - i0);
    float* dst = buf.data() + i0;
    int i = 0;
    for (; i + 4 <= count; i += 4) {
      const double p0 = lp * dst[i];
      const double p1 = a * p0 + lp * dst[i + 1];
      const double p2 = a * p1 + lp * dst[i + 2];
      const double p3 = a * p2 + lp * dst[i + 3];
      v[i] = a * low + p0;
      v[i + 1] = a2 * low + p1;
      v[i + 2] = a3 * low + p2;
      low = v[i + 3] = a4 * low + p3;
    }
    for (; i < count; ++i) low = v[i] = a * low + lp * dst[i];
    for (i = 0; i < count; ++i) v[i] = poly::tanh(v[i] * gain);
    if (crush)
      for (i = 0; i < count; ++i) v[i] = poly::roundHalfUp(v[i] * q) / q;
    if (echo) {
      // In runs that do not pass the end of the line; a block is shorter than the line, so
      // no sample of a run reads what the same run wrote.
      for (i = 0; i < count;) {
        const int run = std::min(count - i, echoLineLength - k);
        float* __restrict at = line.data() + k;
        double* __restrict w = v + i;
        for (int m = 0; m < run; ++m) {
          const double old = at[m];
          at[m] = static_cast<float>(w[m] + 0.23 * old);
          w[m] = w[m] + echoMix * old;
        }
        i += run;
        k += run;
        if (k == echoLineLength) k = 0;
      }
    }
    // Outside the last F samples the fade factor is exactly 1.
    const int fadeFrom = std::clamp(static_cast<int>(std::ceil(n - 1 - fade)) - i0 - 1, 0, count);
    for (i = 0; i < fadeFrom; ++i) dst[i] = static_cast<float>(v[i]);
    for (i = fadeFrom; i < count; ++i) {
      const double left = n - 1 - (i0 + i);
      dst[i] = static_cast<float>(left >= fade ? v[i] : v[i] * poly::clamp(left / fade, 0, 1));
    }
    peak = poly::max(peak, blockPeak(dst, count));
  }
  return peak;
}

/// Renders the event's voice through `sink`: its engine when it has one, else its base voice.
template <class Sink>
void renderWith(const Patch& p, const stages::Setup& st, const EventPlan& ev, Rng& noise, Sink sink, Scratch& s) {
  const Event& e = ev.e;
  const Flavor& fl = p.flavor;
  Rng eventRand = rng(eventSeed(p, e));
  auto engine = extraOsc(ev.voice, p, e, st.base * std::exp2(e.from / 12), eventRand);
  if (engine) {
    std::visit([&](auto& eng) { renderEvent(ev, EngineVoice<std::decay_t<decltype(eng)>>{eng}, noise, sink, s); },
               *engine);
    return;
  }
  const Timbre timbre{fl.edge, fl.grit, fl.decay, fl.duty};
  if (st.impactBody)
    renderBase<true>(ev.voiceIndex, ev, timbre, noise, sink, s);
  else
    renderBase<false>(ev.voiceIndex, ev, timbre, noise, sink, s);
}

}  // namespace

double patchEditorGain(const Patch& p) {
  if (!p.editGainDb || !std::isfinite(*p.editGainDb)) return 0;
  return clamp(*p.editGainDb, -60, editorGainMax);
}

namespace stages {

std::optional<Setup> setup(const Patch& p) {
  const Kind* kind = findKind(p.kind);
  if (!kind || p.n <= 0) return std::nullopt;
  const std::string_view body = bodyOf(*kind);
  const bool boomBody = body == "boom";
  return Setup{p.n, kind->hz * std::exp2(p.pitch / 12), boomBody, boomBody || body == "hit"};
}

std::optional<EventPlan> planEvent(const Patch& p, const Setup& st, const Event& e) {
  const int n = st.n;
  const Fx& fx = p.fx;
  const Flavor& fl = p.flavor;
  const std::string_view voice = e.voice ? std::string_view(*e.voice) : std::string_view(p.voice);
  // Positions are clamped before they become integers so odd values cannot overflow.
  const double firstPos = std::floor(clamp(e.start * n, -1e9, 1e9));
  const double lastPos = std::fmin(n, roundHalfUp(clamp(e.end * n, -1e9, 1e9)));
  if (!(lastPos - firstPos >= 4)) return std::nullopt;
  const int first = static_cast<int>(firstPos);
  const int length = static_cast<int>(lastPos - firstPos);
  const int vi = voiceIndex(voice);
  const bool engine = !isBaseVoice(vi);
  return EventPlan{e, first, length, st.base, std::fmax(1, std::fmin(0.80 * length, 48 * fx.attack)),
                   std::fmax(1, std::fmin(0.88 * length, 48 * fx.release)),
                   st.boomBody ? 170 + 1900 * fl.edge : 660 + 4100 * fl.edge,
                   st.boomBody ? 2.1 + 4.3 * fl.decay : 0.16 + 2 * fl.decay, (e.to - e.from) * (fx.sweep / 100),
                   fl.ratio, fx.noise,
                   holdStep(vi == bNoise ? roundHalfUp(4 + 19 * (1 - fl.edge)) : roundHalfUp(2 + 4 * (1 - fl.edge))),
                   st.boomBody, voice, vi, engine,
                   // As BaseVoice::usesBand: every base voice but the sine reads the band; engines never.
                   (!engine && vi != bSine) || fx.noise != 0};
}

uint32_t noiseDraws(const EventPlan& ev) {
  const int period = std::max(1, ev.step + 1);
  return static_cast<uint32_t>((ev.length + period - 1) / period);
}

void renderVoice(const Patch& p, const Setup& st, const EventPlan& ev, Rng& noise, double* v, double* band) {
  auto scratch = std::make_unique<Scratch>();
  renderWith(p, st, ev, noise, KeepValues{v, band}, *scratch);
}

void mixEvent(const EventPlan& ev, const double* v, const double* band, float* out, int n) {
  auto scratch = std::make_unique<Scratch>();
  Scratch& s = *scratch;
  envelopeTable(ev, s);
  // The same blocks as renderEvent, so each envelope value is formed as it is there.
  for (int j0 = 0; j0 < ev.length; j0 += block) {
    const int count = std::min(block, ev.length - j0);
    envelopePass(ev, s, j0, count);
    addBlock(ev, ev.needBand, j0, count, v + j0, ev.needBand ? band + j0 : nullptr, s.env, out, n);
  }
}

double outputChain(std::vector<float>& buf, const Fx& fx) {
  auto scratch = std::make_unique<Scratch>();
  return chainPass(buf, fx, *scratch);
}

void levelStage(std::vector<float>& buf, double peak, const Patch& p) {
  if (buf.empty()) return;
  if (peak > 0) {
    const double factor = (editorNominalPeak / peak) * std::pow(10.0, patchEditorGain(p) / 20);
    for (float& s : buf) s = static_cast<float>(s * factor);
  }
  buf.front() = 0.0f;
  buf.back() = 0.0f;
}

}  // namespace stages

std::vector<float> synth(const Patch& p) {
  std::vector<float> out(static_cast<size_t>(std::max(0, p.n)), 0.0f);
  const auto st = stages::setup(p);
  if (!st) return out;
  Rng noise = rng(p.seed ^ 0x7AF21605u);
  auto scratch = std::make_unique<Scratch>();
  for (const Event& e : p.events)
    if (const auto ev = stages::planEvent(p, *st, e))
      renderWith(p, *st, *ev, noise, MixInto{out.data(), st->n}, *scratch);
  const double peak = chainPass(out, p.fx, *scratch);
  stages::levelStage(out, peak, p);
  return out;
}

}  // namespace plinkwell
