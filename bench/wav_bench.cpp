// Cost of writing WAV files, at the native rate (encoding alone) and resampled, beside the
// plain per-sample forms the tests check them against; and of building a resampling filter.
#include <benchmark/benchmark.h>

#include "engine/classic_patch.h"
#include "engine/tests/reference_wav.h"
#include "engine/wav/resample.h"
#include "engine/wav/wav.h"

namespace plinkwell {
namespace {

Entry sound(int milliseconds) {
  Patch p = patch("alert", "saw", 0, 100, 2024);
  p.n = milliseconds * 48;
  return item(p, p.seed, "Alert");
}

void rates(benchmark::State& state, size_t frames, size_t bytes) {
  state.counters["audio_s_per_cpu_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * frames / 48000.0, benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// range(0): the sound's length in milliseconds (500: a typical effect; 3200: the longest
// recipe the editor makes); range(1): 1 for the plain per-sample form.
void BM_ExportWav44k24(benchmark::State& state) {
  const Entry e = sound(static_cast<int>(state.range(0)));
  const ExportSettings opts{44100, 24};
  const size_t bytes = exportWav(e, opts).bytes.size();  // the filter is built once, outside the timing
  if (state.range(1)) {
    const std::span<const float> mono[] = {e.data};
    for (auto _ : state) {
      const std::vector<float> r = reference::resample(e.data, 44100);
      const std::span<const float> out[] = {r};
      benchmark::DoNotOptimize(reference::wavData(out, 24, 1));
    }
    state.SetLabel("plain");
  } else {
    for (auto _ : state) benchmark::DoNotOptimize(exportWav(e, opts));
  }
  rates(state, e.data.size(), bytes);
}
BENCHMARK(BM_ExportWav44k24)->ArgsProduct({{500, 3200}, {1, 0}})->Unit(benchmark::kMicrosecond);

// range(0): the depth; range(1): 1 for the plain per-sample form. 3.2 s at 48 kHz, where
// nothing is resampled: the encoder alone. The byte rate is of the file written.
void BM_EncodeWav48k(benchmark::State& state) {
  const Entry e = sound(3200);
  const int depth = static_cast<int>(state.range(0));
  const size_t bytes = exportWav(e, {48000, depth}).bytes.size();
  const std::span<const float> mono[] = {e.data};
  if (state.range(1)) {
    for (auto _ : state) benchmark::DoNotOptimize(reference::wavData(mono, depth, 1));
    state.SetLabel("plain");
  } else {
    for (auto _ : state) benchmark::DoNotOptimize(exportWav(e, {48000, depth}));
  }
  rates(state, e.data.size(), bytes);
}
BENCHMARK(BM_EncodeWav48k)->ArgsProduct({{16, 24}, {1, 0}})->Unit(benchmark::kMicrosecond);

// range(0): the target rate; 8000 has the widest filter (217 taps), 44100 a narrow one (41).
void BM_BuildResampleKernel(benchmark::State& state) {
  const int target = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(buildResampleKernel(target));
}
BENCHMARK(BM_BuildResampleKernel)->Arg(8000)->Arg(44100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plinkwell
