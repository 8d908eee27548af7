// Rendering speed of the synthesizer, per voice, on a 3.2 s recipe.
#include <benchmark/benchmark.h>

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

}  // namespace
}  // namespace plinkwell
