// The editor's worst recipe (16 events over the whole 3.2 s, modal voice) rendered whole and
// again after each kind of change through the incremental renderer.
#include <benchmark/benchmark.h>

#include "engine/classic_patch.h"
#include "engine/incremental_synth.h"
#include "engine/synth.h"

namespace plinkwell {
namespace {

Patch worstEditorRecipe() {
  Patch p = patch("jump", "modal", 0, 100, 12345);
  p.n = 153600;
  Event e = p.events.front();
  e.start = 0;
  e.end = 1;
  e.level = 0.8;
  e.voice.reset();
  // Distinct pitches: identical events would share one voice rendering.
  p.events.clear();
  for (int i = 0; i < 16; ++i) {
    e.from = -8 + i;
    e.to = e.from + 3;
    p.events.push_back(e);
  }
  return p;
}

void BM_EditorWorstWhole(benchmark::State& state) {
  const Patch p = worstEditorRecipe();
  for (auto _ : state) benchmark::DoNotOptimize(synth(p));
}
BENCHMARK(BM_EditorWorstWhole)->Unit(benchmark::kMillisecond);

/// Renders after `change(p, k)` with k alternating 0 and 1, as a slider moved back and forth.
template <class Change>
void afterChange(benchmark::State& state, Change change) {
  Patch p = worstEditorRecipe();
  IncrementalSynth renderer;
  renderer.render(p);
  int k = 0;
  for (auto _ : state) {
    k ^= 1;
    change(p, k);
    benchmark::DoNotOptimize(renderer.render(p));
  }
  const IncrementalWork& w = renderer.lastWork();
  state.counters["voices_run"] = w.eventsRendered;
}

void BM_EditorWorstOneEventPitch(benchmark::State& state) {
  afterChange(state, [](Patch& p, int k) { p.events[7].to = 0.5 * k; });
}
BENCHMARK(BM_EditorWorstOneEventPitch)->Unit(benchmark::kMillisecond);

void BM_EditorWorstOneEventLevel(benchmark::State& state) {
  afterChange(state, [](Patch& p, int k) { p.events[7].level = 0.5 + 0.1 * k; });
}
BENCHMARK(BM_EditorWorstOneEventLevel)->Unit(benchmark::kMillisecond);

void BM_EditorWorstEveryLevel(benchmark::State& state) {
  afterChange(state, [](Patch& p, int k) {
    for (Event& e : p.events) e.level = 0.5 + 0.1 * k;
  });
}
BENCHMARK(BM_EditorWorstEveryLevel)->Unit(benchmark::kMillisecond);

void BM_EditorWorstAttack(benchmark::State& state) {
  afterChange(state, [](Patch& p, int k) { p.fx.attack = 3 + k; });
}
BENCHMARK(BM_EditorWorstAttack)->Unit(benchmark::kMillisecond);

void BM_EditorWorstFilter(benchmark::State& state) {
  afterChange(state, [](Patch& p, int k) { p.fx.filter = 9000 + 1000 * k; });
}
BENCHMARK(BM_EditorWorstFilter)->Unit(benchmark::kMillisecond);

void BM_EditorWorstGain(benchmark::State& state) {
  afterChange(state, [](Patch& p, int k) { p.editGainDb = -1.0 - k; });
}
BENCHMARK(BM_EditorWorstGain)->Unit(benchmark::kMillisecond);

/// Every event's voice values change: the whole render again.
void BM_EditorWorstRecipePitch(benchmark::State& state) {
  afterChange(state, [](Patch& p, int k) { p.pitch = k; });
}
BENCHMARK(BM_EditorWorstRecipePitch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plinkwell
