/*
 * Turns a voice key into an engine by its position in engineKeys, which doubles as the variant
 * index. extraOsc() turns base voices away, tries the later keys through extendedOsc(), then
 * builds one of the earlier engines or the grain engine.
 */
#include "engine/extra_osc.h"

#include <array>
#include <utility>

#include "engine/voices.h"

namespace plinkwell {
namespace {

/// Engine keys in the order of ExtraEngine's alternatives.
constexpr std::array<std::string_view, std::variant_size_v<ExtraEngine>> engineKeys{
    "pluck", "modal",  "additive", "morph", "hardSync", "pd",   "lfsr", "grains",  "pwm",  "delta", "divider",
    "xor",   "bitseq", "impulse",  "duo",   "fold",     "gate", "fm3",  "formant", "comb", "reed",  "noiseFM"};
// Positions in engineKeys kept by hand: a key inserted before pwm or grains shifts them.
constexpr size_t firstExtended = 8;  // pwm
constexpr size_t grainsIndex = 7;

template <size_t... I>
ExtraEngine makeAt(size_t index, const EngineSetup& setup, std::index_sequence<I...>) {
  using Maker = ExtraEngine (*)(const EngineSetup&);
  // One function pointer per alternative lets a run-time index choose a compile-time one. The
  // index is not checked here, so callers must pass one below the variant's size.
  static constexpr std::array<Maker, sizeof...(I)> makers{[](const EngineSetup& s) {
    return ExtraEngine{std::in_place_index<I>, s};
  }...};
  return makers[index](setup);
}

ExtraEngine make(size_t index, const EngineSetup& setup) {
  return makeAt(index, setup, std::make_index_sequence<std::variant_size_v<ExtraEngine>>{});
}

size_t engineIndex(std::string_view voice) {
  for (size_t i = 0; i < engineKeys.size(); ++i)
    if (engineKeys[i] == voice) return i;
  // One past the last index stands for an unknown key.
  return engineKeys.size();
}

}  // namespace

uint32_t eventSeed(const Patch& p, const Event& e) {
  return p.seed ^ bits32(std::floor(e.start * 938560161.0)) ^ bits32(roundHalfUp(e.from * 4096));
}

std::optional<ExtraEngine> extendedOsc(std::string_view voice, const EngineSetup& setup) {
  const size_t index = engineIndex(voice);
  if (index < firstExtended || index >= engineKeys.size()) return std::nullopt;
  return make(index, setup);
}

std::optional<ExtraEngine> extraOsc(std::string_view voice, const Patch& p, const Event& e, double h0, Rng& rand) {
  if (isBaseVoice(voiceIndex(voice))) return std::nullopt;
  const EngineSetup setup{p.flavor, e, h0, rand};
  if (auto engine = extendedOsc(voice, setup)) return engine;
  const size_t index = engineIndex(voice);
  // Keys from pwm on have already returned, so an index of firstExtended or more can only be the
  // unknown-key value.
  return make(index < firstExtended ? index : grainsIndex, setup);
}

}  // namespace plinkwell
