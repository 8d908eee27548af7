// The core's transcendentals per call over a block of arguments, as the sample loops call
// them: the one-ulp functions of poly_math.h beside the sample loops' series of
// signal_math.h, each pair side by side, with the ratio in the counters.
//
//   build/bench/engine_bench --benchmark_filter=PolyMath
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "engine/poly_math.h"
#include "engine/signal_math.h"
#include "engine/target_clones.h"

namespace plinkwell {
namespace {

constexpr int count = 4096;

/// Arguments for each function, in the ranges the loops give them.
std::vector<double> arguments(double low, double high) {
  std::mt19937_64 gen(17);
  std::uniform_real_distribution<double> d(low, high);
  std::vector<double> x(count);
  for (double& v : x) v = d(gen);
  return x;
}

// One loop per function and family, compiled as the synthesizer's passes are.
#define PLINKWELL_LOOP(name, call)                                               \
  PLINKWELL_CLONES void name(const double* __restrict x, double* __restrict y) { \
    for (int i = 0; i < count; ++i) y[i] = call;                                 \
  }
PLINKWELL_LOOP(oneUlpSin, poly::sinTurns(x[i]))
PLINKWELL_LOOP(signalSin, poly::signal::sinTurns(x[i]))
PLINKWELL_LOOP(oneUlpExp2, poly::exp2(x[i]))
PLINKWELL_LOOP(signalExp2, poly::signal::exp2(x[i]))
PLINKWELL_LOOP(oneUlpPow, poly::pow(x[i], 1.7))
PLINKWELL_LOOP(signalPow, poly::signal::pow(x[i], 1.7))
PLINKWELL_LOOP(oneUlpTanh, poly::tanh(x[i]))
PLINKWELL_LOOP(signalTanh, poly::signal::tanh(x[i]))
#undef PLINKWELL_LOOP

using Loop = void (*)(const double*, double*);

struct Row {
  const char* name;
  Loop oneUlp, signal;
  double low, high;
};
const Row rows[] = {{"sinTurns", oneUlpSin, signalSin, 0, 1},
                    {"exp2", oneUlpExp2, signalExp2, -4, 4},
                    {"pow(u, 1.7)", oneUlpPow, signalPow, 0, 1},
                    {"tanh", oneUlpTanh, signalTanh, -3, 3}};

/// ns per call of `loop`, timed over a few rounds.
double nsPerCall(Loop loop, const std::vector<double>& x, std::vector<double>& y) {
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < 200; ++r) {
    loop(x.data(), y.data());
    benchmark::DoNotOptimize(y.data());
  }
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / (200.0 * count);
}

void BM_PolyMath(benchmark::State& state) {
  const Row& row = rows[state.range(0)];
  const std::vector<double> x = arguments(row.low, row.high);
  std::vector<double> y(count);
  double oneUlp = 0, signal = 0;
  for (auto _ : state) {
    oneUlp += nsPerCall(row.oneUlp, x, y);
    signal += nsPerCall(row.signal, x, y);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["one_ulp_ns"] = oneUlp / n;
  state.counters["signal_ns"] = signal / n;
  state.counters["one_ulp_over_signal"] = oneUlp / signal;
  state.SetLabel(row.name);
}
BENCHMARK(BM_PolyMath)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plinkwell
