// A typical "Generate 3 new sounds": recipes for one Auto set and their three renders.
#include <benchmark/benchmark.h>

#include "engine/broad_set.h"
#include "engine/synth.h"

namespace plinkwell {
namespace {

void BM_GenerateSet(benchmark::State& state) {
  BroadRequest request;
  uint32_t seed = 1;
  double audioSeconds = 0;
  for (auto _ : state) {
    request.seeds = {seed, seed * 747796405u + 1u, seed * 2891336453u + 7u};
    ++seed;
    auto set = broadSet(request);
    for (const Patch& p : set->recipes) {
      benchmark::DoNotOptimize(synth(p));
      audioSeconds += p.n / 48000.0;
    }
    request.batch += 1;
    request.deck = set->deck;
    request.lastAutoPurpose = set->lastAutoPurpose;
  }
  state.counters["audio_s_per_cpu_s"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GenerateSet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plinkwell
