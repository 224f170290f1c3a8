// Picture kernel on a 2048 x 2048 picture of doubles, next to a loop that
// only reads every sample once (the memory-bandwidth floor). Items are
// samples, so the reported rate gives the time per sample.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "picture_ftransform.h"

namespace {

constexpr std::uint32_t kExtent = 2048;

const std::vector<double>& picture() {
  static const std::vector<double> p = [] {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> value(0.0, 255.0);
    std::vector<double> v(std::size_t(kExtent) * kExtent);
    for (auto& e : v) e = value(rng);
    return v;
  }();
  return p;
}

void countSamples(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * std::int64_t(kExtent) * kExtent);
}

// Eight partial sums, so that the adder's latency does not hide the
// memory traffic.
void BM_ReadOnce(benchmark::State& state) {
  const std::vector<double>& p = picture();
  for (auto _ : state) {
    double s[8] = {};
    for (std::size_t k = 0; k + 8 <= p.size(); k += 8) {
      for (int l = 0; l < 8; ++l) s[l] += p[k + l];
    }
    double total = 0;
    for (double e : s) total += e;
    benchmark::DoNotOptimize(total);
  }
  countSamples(state);
}
BENCHMARK(BM_ReadOnce)->Unit(benchmark::kMillisecond);

void BM_Direct(benchmark::State& state) {
  const std::uint32_t step = std::uint32_t(state.range(0));
  const std::vector<double>& p = picture();
  tesmo::PictureFTransform<double, double> kernel;
  const std::uint32_t k = kernel.componentsAlong(kExtent, step);
  std::vector<double> components(std::size_t(k) * k);
  for (auto _ : state) {
    kernel.direct(p.data(), kExtent, kExtent, components.data(), step, step);
    benchmark::DoNotOptimize(components.data());
    benchmark::ClobberMemory();
  }
  countSamples(state);
}
BENCHMARK(BM_Direct)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_Filter(benchmark::State& state) {
  const std::uint32_t step = std::uint32_t(state.range(0));
  const std::vector<double>& p = picture();
  tesmo::PictureFTransform<double, double> kernel;
  std::vector<double> output(p.size());
  for (auto _ : state) {
    kernel.filter(p.data(), kExtent, kExtent, step, step, output.data());
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  countSamples(state);
}
BENCHMARK(BM_Filter)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
