// Vector entry points on 10^6 samples, node distance 4, lateral width 2.
// Items are samples, so the rate reads as time per sample.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "libftransform.h"

namespace {

constexpr unsigned kLength = 1000000;
constexpr double kWidth = 4.0;
constexpr double kLateral = 2.0;

const std::vector<double>& samples() {
  static const std::vector<double> data = [] {
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> v(kLength);
    for (double& x : v) x = unit(rng);
    return v;
  }();
  return data;
}

void directVectorBench(benchmark::State& state) {
  const int typeCode = static_cast<int>(state.range(0));
  std::vector<double> output(
      static_cast<std::size_t>(tesmo::countComponents(kLength, kWidth, kLateral, typeCode)));
  samples();  // made before the timing starts
  for (auto _ : state) {
    tesmo::directVector(samples().data(), kLength, kWidth, kLateral, typeCode, output.data());
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kLength);
}

void filterVectorBench(benchmark::State& state) {
  const int typeCode = static_cast<int>(state.range(0));
  std::vector<double> output(kLength);
  samples();  // made before the timing starts
  for (auto _ : state) {
    tesmo::filterVector(samples().data(), kLength, kWidth, kLateral, typeCode, output.data());
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kLength);
}

// The machine's speed varies from run to run; with repetitions the fastest
// run is the steadiest figure.
double fastest(const std::vector<double>& times) {
  return *std::min_element(times.begin(), times.end());
}

}  // namespace

BENCHMARK(directVectorBench)->ArgName("type")->Arg(3)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);
BENCHMARK(filterVectorBench)->ArgName("type")->Arg(3)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);
