// Picture entry points on a 2048 x 2048 picture, widths 4 and 4, lateral
// widths 2 and 2: the picture kernel (type code 0) against the general engine
// (type codes 3, 1 and 2) on the same work. Items are samples.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "libftransform.h"
#include "matrix_helpers.h"

namespace {

constexpr unsigned kSide = 2048;
const double kWidths[] = {4.0, 4.0};
const double kLaterals[] = {2.0, 2.0};

const std::vector<double>& picture() {
  static const std::vector<double> data = [] {
    std::mt19937 rng(2);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> v(static_cast<std::size_t>(kSide) * kSide);
    for (double& x : v) x = unit(rng);
    return v;
  }();
  return data;
}

const double* laterals(int typeCode) { return typeCode == 1 || typeCode == 2 ? kLaterals : nullptr; }

void directPictureBench(benchmark::State& state) {
  const int typeCode = static_cast<int>(state.range(0));
  const int kx = tesmo::countComponentsX(kSide, kWidths, laterals(typeCode), typeCode);
  const int ky = tesmo::countComponentsY(kSide, kWidths, laterals(typeCode), typeCode);
  std::vector<double> output(static_cast<std::size_t>(kx) * ky);
  picture();  // made before the timing starts
  for (auto _ : state) {
    tesmo::directPicture(picture().data(), kSide, kSide, kWidths, laterals(typeCode), typeCode,
                         output.data());
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void filterPictureBench(benchmark::State& state) {
  const int typeCode = static_cast<int>(state.range(0));
  std::vector<double> output(picture().size());
  picture();  // made before the timing starts
  for (auto _ : state) {
    tesmo::filterPicture(picture().data(), kSide, kSide, kWidths, laterals(typeCode), typeCode,
                         output.data());
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

// The machine's speed varies from run to run; with repetitions the fastest
// run is the steadiest figure.
double fastest(const std::vector<double>& times) {
  return *std::min_element(times.begin(), times.end());
}

}  // namespace

BENCHMARK(directPictureBench)->ArgName("type")->Arg(0)->Arg(3)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);
BENCHMARK(filterPictureBench)->ArgName("type")->Arg(0)->Arg(3)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);
