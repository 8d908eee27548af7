// Rendering speed of the synthesizer, per voice, on a 3.2 s recipe.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/classic_patch.h"
#include "engine/kinds.h"
#include "engine/pattern_bank.h"
#include "engine/synth.h"
#include "engine/voices.h"

namespace plinkwell {
namespace {

Patch longRecipe(std::string_view voice) {
  Patch p = patch("alert", voice, 0, 100, 12345);
  p.n = 153600;  // 3.2 s: the longest recipe the editor makes
  p.fx.echo = 30;
  p.fx.bits = 10;
  return p;
}

void BM_SynthVoice(benchmark::State& state) {
  const std::string_view voice = voices()[static_cast<size_t>(state.range(0))].key;
  const Patch p = longRecipe(voice);
  for (auto _ : state) benchmark::DoNotOptimize(synth(p));
  state.SetLabel(std::string(voice));
  state.counters["audio_s_per_cpu_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * p.n / 48000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SynthVoice)->DenseRange(0, 29)->Unit(benchmark::kMillisecond);

/// The twelve pattern recipes a voice gets in typical generated sets, rotating the purposes
/// as the node comparison with other synthesizers does (bench/node/peers.bench.mjs).
std::vector<Patch> typicalRecipes(size_t voiceIndex) {
  const std::string_view kind = kinds()[voiceIndex % kinds().size()].key;
  std::vector<Patch> out;
  for (int i = 0; i < 12; ++i)
    out.push_back(patternPatch(kind, voices()[voiceIndex].key, 0, 100, 4242u + static_cast<uint32_t>(i), i));
  return out;
}

/// The median over the 30 voices of audio seconds per CPU second, each voice timed over
/// several renders of its recipes; one iteration renders every voice.
void medianOverVoices(benchmark::State& state, const std::vector<std::vector<Patch>>& perVoice, int renders) {
  std::vector<double> rates(perVoice.size(), 0);
  for (auto _ : state) {
    for (size_t i = 0; i < perVoice.size(); ++i) {
      double audio = 0;
      const auto t0 = std::clock();
      for (int k = 0; k < renders; ++k)
        for (const Patch& p : perVoice[i]) {
          benchmark::DoNotOptimize(synth(p));
          audio += p.n / 48000.0;
        }
      const double cpu = static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC;
      rates[i] = std::max(rates[i], audio / std::max(cpu, 1e-9));
    }
  }
  std::vector<double> sorted = rates;
  std::sort(sorted.begin(), sorted.end());
  state.counters["median_audio_s_per_cpu_s"] = (sorted[14] + sorted[15]) / 2;
  state.counters["slowest_audio_s_per_cpu_s"] = sorted.front();
}

void BM_SynthMedianVoice(benchmark::State& state) {
  std::vector<std::vector<Patch>> perVoice;
  for (const Voice& v : voices()) perVoice.push_back({longRecipe(v.key)});
  medianOverVoices(state, perVoice, 4);
}
BENCHMARK(BM_SynthMedianVoice)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_TypicalMedianVoice(benchmark::State& state) {
  std::vector<std::vector<Patch>> perVoice;
  for (size_t v = 0; v < voices().size(); ++v) perVoice.push_back(typicalRecipes(v));
  medianOverVoices(state, perVoice, 3);
}
BENCHMARK(BM_TypicalMedianVoice)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plinkwell
