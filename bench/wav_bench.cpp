// Cost of writing a WAV file at a resampled rate, and of building a resampling filter.
#include <benchmark/benchmark.h>

#include "engine/classic_patch.h"
#include "engine/wav/resample.h"
#include "engine/wav/wav.h"

namespace plinkwell {
namespace {

// range(0): the sound's length in milliseconds (500: a typical effect; 3200: the longest
// recipe the editor makes).
void BM_ExportWav44k24(benchmark::State& state) {
  Patch p = patch("alert", "saw", 0, 100, 2024);
  p.n = static_cast<int>(state.range(0)) * 48;
  const Entry e = item(p, p.seed, "Alert");
  const ExportSettings opts{44100, 24};
  benchmark::DoNotOptimize(exportWav(e, opts));  // the filter is built once, outside the timing
  for (auto _ : state) benchmark::DoNotOptimize(exportWav(e, opts));
  state.counters["audio_s_per_cpu_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * p.n / 48000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExportWav44k24)->Arg(500)->Arg(3200)->Unit(benchmark::kMicrosecond);

// range(0): the target rate; 8000 has the widest filter (217 taps), 44100 a narrow one (41).
void BM_BuildResampleKernel(benchmark::State& state) {
  const int target = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(buildResampleKernel(target));
}
BENCHMARK(BM_BuildResampleKernel)->Arg(8000)->Arg(44100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plinkwell
