#include "engine/extra_osc.h"

#include "engine/voices.h"

namespace plinkwell {

uint32_t eventSeed(const Patch& p, const Event& e) {
  return p.seed ^ bits32(std::floor(e.start * 938560161.0)) ^ bits32(roundHalfUp(e.from * 4096));
}

std::optional<ExtraEngine> extraOsc(std::string_view voice, const Patch& p, const Event& e, double h0, Rng& rand) {
  const int index = voiceIndex(voice);
  if (isBaseVoice(index)) return std::nullopt;
  const EngineSetup setup{p.flavor, e, h0, rand};
  if (voice == "pd") return ExtraEngine{std::in_place_type<Pd>, setup};
  // Any other key renders as the grain engine.
  return ExtraEngine{std::in_place_type<Pd>, setup};
}

}  // namespace plinkwell
