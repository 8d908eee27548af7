// The contract of an extra oscillator engine.
//
// An engine is a small struct made once per event, holding only that event's state:
//
//   struct Pd {
//     Pd(const EngineSetup& setup);
//     double operator()(int j, double hz, double phase, double u, double t);
//   };
//
// The synthesizer owns the loop, the pitch, the envelope, the noise band and the output
// chain; an engine returns the raw voice value of one sample. It is called once per sample
// in order with j (sample index in the event), hz (current frequency after the 11000 Hz
// cap), phase (main phase already advanced for this sample, 0..1), u = j / (length - 1) and
// t = j / 48000 seconds. No allocation per sample.
//
// An engine whose per-sample work is mostly sines and exponentials may also offer
//
//     void block(const EngineBlock& b, double* out);
//
// which renders b.count samples at once with the same results, bit for bit, as that many
// calls in order (engines_test holds the two against each other). Such an engine keeps
// only its recurrences in a serial loop and leaves the transcendentals to plain loops over
// the block, which vectorise.
#pragma once

#include "engine/numbers.h"
#include "engine/patch.h"
#include "engine/rng.h"

namespace plinkwell {

struct EngineSetup {
  const Flavor& flavor;  ///< the recipe's flavor (never the event's)
  const Event& event;
  double h0;  ///< starting frequency before the 11000 Hz cap
  Rng& rand;  ///< the event's own generator; engines keep a reference
};

inline constexpr double sr = rate;

/// The most samples the synthesizer hands an engine at once.
inline constexpr int engineBlock = 256;

/// The per-sample inputs of one block: entry i is sample j0 + i of the event.
struct EngineBlock {
  int j0;
  int count;  ///< 1..engineBlock
  const double* hz;
  const double* phase;
  const double* u;
  const double* t;
};

/// frac(x) = x - floor(x).
inline double frac(double x) { return x - std::floor(x); }

}  // namespace plinkwell
