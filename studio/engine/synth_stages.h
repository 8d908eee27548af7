// The synthesizer's stages one at a time, for renderers that keep parts of a render: the
// set-up, each event's plan, its voice values and noise band, its addition into the buffer,
// the output chain and the level stage. synth() is these stages run in order, so a caller
// that runs them in the same order, with the same inputs, gets synth()'s samples bit for bit.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/patch.h"
#include "engine/rng.h"

namespace plinkwell::stages {

/// The recipe-wide numbers every event reads.
struct Setup {
  int n = 0;
  double base = 0;  ///< Hz of the purpose times 2^(pitch / 12)
  bool boomBody = false;
  bool impactBody = false;
};

/// Nothing when the render is all zeros whatever its events: an unknown purpose or n = 0.
std::optional<Setup> setup(const Patch& p);

/// Everything one event needs that does not change from sample to sample.
struct EventPlan {
  const Event& e;
  int first, length;
  double base, at, rel, cut, envDecay, motion, ratio, noise;
  int step;
  bool boomBody;
  std::string_view voice;  ///< the event's own voice or the recipe's
  int voiceIndex;          ///< in voices(), or -1
  bool engine;             ///< an extra engine makes the voice values
  bool needBand;           ///< the noise band is heard (in the voice or through fx.noise)
};

/// The event's plan, or nothing when it is skipped (shorter than 4 samples).
std::optional<EventPlan> planEvent(const Patch& p, const Setup& s, const Event& e);

/// How many values the event takes from the shared noise generator.
uint32_t noiseDraws(const EventPlan& ev);

/// The event's voice values and, when ev.needBand, its noise band: ev.length entries each.
/// `noise` is the shared generator, advanced as the event advances it.
void renderVoice(const Patch& p, const Setup& s, const EventPlan& ev, Rng& noise, double* v, double* band);

/// Adds the event, from the values renderVoice gave, into `out` (n samples) with its
/// envelope and level, exactly as synth() adds it.
void mixEvent(const EventPlan& ev, const double* v, const double* band, float* out, int n);

/// The output chain over the whole buffer, in place; returns the peak.
double outputChain(std::vector<float>& buf, const Fx& fx);

/// Normalises to the nominal peak with the editor gain and zeroes both ends.
void levelStage(std::vector<float>& buf, double peak, const Patch& p);

}  // namespace plinkwell::stages
