// Rendering speed of the synthesizer, per voice, on a 3.2 s recipe.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/classic_patch.h"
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

/// The median over the 30 voices of audio seconds per CPU second, each voice timed over
/// several renders; one iteration renders every voice.
void BM_SynthMedianVoice(benchmark::State& state) {
  std::vector<Patch> recipes;
  for (const Voice& v : voices()) recipes.push_back(longRecipe(v.key));
  std::vector<double> rates(recipes.size(), 0);
  for (auto _ : state) {
    for (size_t i = 0; i < recipes.size(); ++i) {
      const auto t0 = std::clock();
      constexpr int renders = 4;
      for (int k = 0; k < renders; ++k) benchmark::DoNotOptimize(synth(recipes[i]));
      const double cpu = static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC;
      rates[i] = std::max(rates[i], renders * recipes[i].n / 48000.0 / std::max(cpu, 1e-9));
    }
  }
  std::vector<double> sorted = rates;
  std::sort(sorted.begin(), sorted.end());
  state.counters["median_audio_s_per_cpu_s"] = (sorted[14] + sorted[15]) / 2;
  state.counters["slowest_audio_s_per_cpu_s"] = sorted.front();
}
BENCHMARK(BM_SynthMedianVoice)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plinkwell
