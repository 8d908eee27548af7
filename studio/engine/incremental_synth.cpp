#include "engine/incremental_synth.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/extra_osc.h"
#include "engine/synth_stages.h"

namespace plinkwell {
namespace {

uint64_t bits(double x) {
  uint64_t b;  // std::bit_cast is missing from the WebAssembly build's library
  std::memcpy(&b, &x, sizeof b);
  return b;
}
uint64_t bits(int x) { return static_cast<uint64_t>(static_cast<int64_t>(x)); }

// Doubles are compared by their bits: -0 and +0 differ and a NaN equals itself, so a kept
// value is reused only for inputs the synthesizer cannot tell apart.

/// Engines see the recipe's flavor, the event's starting frequency (from base and `from`)
/// and their own generator (from eventSeed); base voices see the flavor and the noise band,
/// which takes the shared generator where the event begins. Level, envelope and position
/// enter only when the event is added into the buffer.
IncrementalSynth::VoiceKey voiceKey(const Patch& p, const stages::Setup& st, const stages::EventPlan& ev,
                                    uint32_t noiseState) {
  const Flavor& fl = p.flavor;
  const uint64_t flags =
      (st.impactBody ? 1u : 0u) | (ev.boomBody ? 2u : 0u) | (ev.needBand ? 4u : 0u) | (ev.engine ? 8u : 0u);
  return {std::string(ev.voice),
          {bits(ev.base), bits(ev.e.from), bits(ev.e.curve), bits(ev.motion), bits(fl.edge), bits(fl.grit),
           bits(fl.decay), bits(fl.ratio), bits(fl.duty), bits(ev.cut), bits(ev.length), bits(ev.step), flags,
           ev.needBand ? noiseState : 0u, ev.engine ? eventSeed(p, ev.e) : 0u}};
}

}  // namespace

void IncrementalSynth::clear() {
  voiced_.clear();
  mixKeys_.clear();
  mixN_ = -1;
  mixed_ = {};
  chainKey_ = {};
  chained_ = {};
  peak_ = 0;
}

std::vector<float> IncrementalSynth::render(const Patch& p) {
  work_ = {};
  const auto st = stages::setup(p);
  if (!st) return std::vector<float>(static_cast<size_t>(std::max(0, p.n)), 0.0f);
  const int n = st->n;

  std::vector<stages::EventPlan> plans;
  plans.reserve(p.events.size());
  for (const Event& e : p.events)
    if (auto ev = stages::planEvent(p, *st, e)) plans.push_back(*ev);

  // The voices, in list order: the shared noise generator passes through every event.
  Rng noise = rng(p.seed ^ 0x7AF21605u);
  std::vector<std::shared_ptr<const Voiced>> voiced;
  voiced.reserve(plans.size());
  for (const stages::EventPlan& ev : plans) {
    VoiceKey key = voiceKey(p, *st, ev, noise.s);
    auto same = [&](const std::shared_ptr<const Voiced>& k) { return k->key == key; };
    std::shared_ptr<const Voiced> found;
    if (auto it = std::find_if(voiced.begin(), voiced.end(), same); it != voiced.end())
      found = *it;
    else if (auto old = std::find_if(voiced_.begin(), voiced_.end(), same); old != voiced_.end())
      found = *old;
    if (found) {
      noise.skip(stages::noiseDraws(ev));
      ++work_.eventsKept;
    } else {
      auto made = std::make_shared<Voiced>(Voiced{nextId_++, std::move(key), {}, {}});
      made->v.resize(static_cast<size_t>(ev.length));
      if (ev.needBand) made->band.resize(static_cast<size_t>(ev.length));
      stages::renderVoice(p, *st, ev, noise, made->v.data(), made->band.data());
      found = std::move(made);
      ++work_.eventsRendered;
    }
    voiced.push_back(std::move(found));
  }
  voiced_ = std::move(voiced);

  std::vector<MixKey> mixKeys;
  mixKeys.reserve(plans.size());
  for (size_t i = 0; i < plans.size(); ++i) {
    const stages::EventPlan& ev = plans[i];
    mixKeys.push_back({voiced_[i]->id,
                       {bits(ev.first), bits(ev.length), bits(ev.at), bits(ev.rel), bits(ev.envDecay), bits(ev.e.level),
                        bits(ev.noise)}});
  }
  if (mixN_ != n || mixKeys != mixKeys_) {
    // Sums of overlapping events round to float after each event, so they are formed again
    // in list order rather than patched.
    mixed_.assign(static_cast<size_t>(n), 0.0f);
    for (size_t i = 0; i < plans.size(); ++i)
      stages::mixEvent(plans[i], voiced_[i]->v.data(), voiced_[i]->band.data(), mixed_.data(), n);
    mixKeys_ = std::move(mixKeys);
    mixN_ = n;
    work_.mixed = true;
  }

  const Fx& fx = p.fx;
  const ChainKey chainKey{n, {bits(fx.filter), bits(fx.drive), bits(fx.bits), bits(fx.echo)}};
  if (work_.mixed || !(chainKey == chainKey_)) {
    chained_ = mixed_;
    peak_ = stages::outputChain(chained_, fx);
    chainKey_ = chainKey;
    work_.chained = true;
  }

  std::vector<float> out = chained_;
  stages::levelStage(out, peak_, p);
  return out;
}

}  // namespace plinkwell
