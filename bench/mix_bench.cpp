// The layer studio's mix: twelve layers of 3.2 s rendered from nothing, and re-mixed after one
// layer's gain or start changed with every layer's render kept.
#include <benchmark/benchmark.h>

#include "engine/classic_patch.h"
#include "engine/voices.h"
#include "layers/mix.h"

namespace plinkwell {
namespace {

Studio twelveLongLayers() {
  Studio s;
  uint32_t word = 1;
  const WordSource words = [&word] { return word++; };
  for (int i = 0; i < 12; ++i) {
    Patch p = patch("alert", voices()[static_cast<size_t>(i * 2)].key, i - 6, 100, 100 + static_cast<uint32_t>(i));
    p.n = 153600;  // 3.2 s, the longest a layer can be
    s.layers.push_back(makeLayer(p, "Layer", words, i * 40, -12, i * 15 - 80));
  }
  return s;
}

void BM_RenderMixTwelveLayers(benchmark::State& state) {
  const Studio s = twelveLongLayers();
  for (auto _ : state) benchmark::DoNotOptimize(renderMix(s));
  state.counters["mix_s_per_cpu_s"] =
      benchmark::Counter(static_cast<double>(mixLength(s)) / 48000, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RenderMixTwelveLayers)->Unit(benchmark::kMillisecond);

void BM_RemixAfterGainChange(benchmark::State& state) {
  Studio s = twelveLongLayers();
  LayerCache cache;
  renderMix(s, nullptr, &cache);
  int step = 0;
  for (auto _ : state) {
    Layer& l = s.layers[static_cast<size_t>(step % 12)];
    l.db = -12 + step % 7;
    l.offset = (step * 37) % 600;
    ++step;
    LayerCache renewed;
    benchmark::DoNotOptimize(renderMix(s, &cache, &renewed));
    cache = std::move(renewed);
  }
  state.counters["mix_s_per_cpu_s"] =
      benchmark::Counter(static_cast<double>(mixLength(s)) / 48000, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RemixAfterGainChange)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plinkwell
