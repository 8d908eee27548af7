// The slow extra engines on their own, sample by sample (the reference form) and a block
// at a time (the form the synthesizer uses), over 3.2 s of a climbing pitch.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/classic_patch.h"
#include "engine/extra_osc.h"

namespace plinkwell {
namespace {

// The benchmark argument indexes this table, so the DenseRange(0, 6) registrations below must
// change along with its seven entries.
constexpr const char* slowEngines[] = {"modal", "fm3", "additive", "grains", "formant", "comb", "noiseFM"};

// The signals are computed before the timed loop and kept as separate arrays, so a block can be
// passed as plain pointers into them.
struct Inputs {
  std::vector<double> hz, phase, u, t;
  explicit Inputs(int n) {
    double ph = 0;
    for (int j = 0; j < n; ++j) {
      const double uj = j / (n - 1.0);
      // The pitch climbs four octaves, from 110 Hz at uj = 0 to 110 * 16 = 1760 Hz at uj = 1,
      // which stays under the 11000 cap.
      hz.push_back(std::fmin(11000, 110 * std::exp2(uj * 4)));
      // Phase is counted in cycles and wrapped below 1. Summing each sample's own step keeps it
      // continuous while the pitch moves.
      ph = std::fmod(ph + hz.back() / 48000, 1.0);
      phase.push_back(ph);
      u.push_back(uj);
      t.push_back(j / 48000.0);
    }
  }
};

void engineBench(benchmark::State& state, bool blocks) {
  const char* voice = slowEngines[state.range(0)];
  const Patch p = patch("alert", voice, 0, 100, 12345);
  const int n = 153600;
  const Inputs in(n);
  std::vector<double> out(static_cast<size_t>(n));
  for (auto _ : state) {
    // The generator and engine are made anew in each iteration, so every pass starts from the same
    // seed and no state carries over. Their construction is therefore part of the measured time.
    Rng rand = rng(7);
    auto engine = extraOsc(voice, p, p.events.front(), 440, rand);
    std::visit(
        [&](auto& e) {
          // This is decided at compile time for each engine type. One without a block method runs
          // the sample loop below even when blocks is true, so its two benchmarks then time the
          // same work.
          if constexpr (requires { e.block(EngineBlock{}, out.data()); }) {
            if (blocks) {
              for (int j0 = 0; j0 < n; j0 += engineBlock) {
                const int count = std::min(engineBlock, n - j0);
                const size_t k = static_cast<size_t>(j0);
                // The pointers are moved to the block's start, while j0 still gives the position
                // in the whole sound.
                e.block(EngineBlock{j0, count, &in.hz[k], &in.phase[k], &in.u[k], &in.t[k]}, &out[k]);
              }
              return;
            }
          }
          for (int j = 0; j < n; ++j) {
            const size_t k = static_cast<size_t>(j);
            out[k] = e(j, in.hz[k], in.phase[k], in.u[k], in.t[k]);
          }
        },
        *engine);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(voice);
  // Each iteration counts as 153600 / 48000 = 3.2 s of audio, so ten iterations give 32 s before
  // the division by time.
  state.counters["audio_s_per_cpu_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n / 48000.0, benchmark::Counter::kIsRate);
}

void BM_EngineSampleBySample(benchmark::State& state) { engineBench(state, false); }
void BM_EngineBlocks(benchmark::State& state) { engineBench(state, true); }
BENCHMARK(BM_EngineSampleBySample)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineBlocks)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plinkwell
