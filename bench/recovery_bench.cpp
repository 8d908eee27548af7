// Packing the heaviest legal work state, as autosave does after every change: the text the
// page hands over in, the packet text out. Counters give the packet's size in characters.
#include <benchmark/benchmark.h>

#include "state/packet/recovery_packet.h"
#include "work_state_fixture.h"

namespace plinkwell {
namespace {

const std::string& heavyText() {
  static const std::string text = fixture::heavyState().dump();
  return text;
}

void BM_PackAutosave(benchmark::State& state) {
  size_t size = 0;
  for (auto _ : state) {
    auto packet = packRecoveryText(heavyText());
    size = packet->size();
    benchmark::DoNotOptimize(packet);
  }
  state.counters["packet_chars"] = static_cast<double>(size);
  state.counters["state_chars"] = static_cast<double>(heavyText().size());
}
BENCHMARK(BM_PackAutosave)->Unit(benchmark::kMillisecond);

void BM_PackWithoutHistories(benchmark::State& state) {
  size_t size = 0;
  for (auto _ : state) {
    auto packet = packRecoveryText(heavyText(), {.keepHistory = false});
    size = packet->size();
    benchmark::DoNotOptimize(packet);
  }
  state.counters["packet_chars"] = static_cast<double>(size);
}
BENCHMARK(BM_PackWithoutHistories)->Unit(benchmark::kMillisecond);

// A full activity history: twelve checkpoints of the same heavy work, as one record holds.
void BM_PackTwelveCheckpoints(benchmark::State& state) {
  size_t size = 0;
  for (auto _ : state) {
    size = 0;
    for (int i = 0; i < 12; ++i) {
      auto packet = packRecoveryText(heavyText(), checkpointPacking());
      size += packet->size();
      benchmark::DoNotOptimize(packet);
    }
  }
  state.counters["checkpoints_chars"] = static_cast<double>(size);
}
BENCHMARK(BM_PackTwelveCheckpoints)->Unit(benchmark::kMillisecond);

void BM_TrimReturnPoint(benchmark::State& state) {
  const std::string point = *packRecoveryText(heavyText(), checkpointPacking());
  size_t size = 0;
  for (auto _ : state) {
    auto trimmed = trimPacketText(point);
    size = trimmed->size();
    benchmark::DoNotOptimize(trimmed);
  }
  state.counters["point_chars"] = static_cast<double>(point.size());
  state.counters["trimmed_chars"] = static_cast<double>(size);
}
BENCHMARK(BM_TrimReturnPoint)->Unit(benchmark::kMillisecond);

void BM_UnpackAutosave(benchmark::State& state) {
  const std::string packet = *packRecoveryText(heavyText());
  for (auto _ : state) {
    auto record = unpackRecoveryText(packet);
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(BM_UnpackAutosave)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plinkwell
