// Picture kernel with node distances that reach past the picture's end. Its
// weight tables are sized by the steps, not by the picture, so there the
// operations evaluate the weighted means directly. Checked three ways: the
// entry points on a 3 x 3 picture with steps up to 1e9 against the weighted
// means worked out exactly, the kernel's allocations on those shapes, and the
// bits of every operation against the table kernels, run by hand, on shapes
// small enough for both.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "failing_allocator.h"
#include "kernel_instances.h"
#include "libftransform.h"
#include "picture_ftransform.h"

namespace {

using std::uint32_t;
using tesmo::PictureFTransform;

// ---- Weighted means, exactly ---------------------------------------------------

long long triangle(long long position, long long node, long long step) {
  const long long d = std::llabs(position - node);
  return d < step ? step - d : 0;
}

long long nodesAlong(long long count, long long step) { return (count - 1 + step - 1) / step + 1; }

// A picture of whole numbers, sample (x, y) at x*yCount + y, with node
// distances xStep and yStep.
struct Picture {
  long long xCount, yCount, xStep, yStep;
  long long kx() const { return nodesAlong(xCount, xStep); }
  long long ky() const { return nodesAlong(yCount, yStep); }
};

// The kernel weighs in 32 bits; these shapes stay below 2^32 in every weight
// and weight sum, and below 2^53 in every sum of terms, so each mean below is
// the exact quotient rounded once.
constexpr long long k2To32 = 1ll << 32;
constexpr long long k2To53 = 1ll << 53;

// Component (t, u): sum of w_t(x) w_u(y) P(x, y) over sum of w_t(x) w_u(y).
std::vector<double> directMeans(const Picture& s, const std::vector<double>& p) {
  std::vector<double> f;
  for (long long t = 0; t < s.kx(); ++t) {
    for (long long u = 0; u < s.ky(); ++u) {
      long long sum = 0, weights = 0;
      for (long long x = 0; x < s.xCount; ++x) {
        for (long long y = 0; y < s.yCount; ++y) {
          const long long w = triangle(x, t * s.xStep, s.xStep) * triangle(y, u * s.yStep, s.yStep);
          sum += w * static_cast<long long>(p[x * s.yCount + y]);
          weights += w;
        }
      }
      EXPECT_LT(weights, k2To32);
      EXPECT_LT(std::llabs(sum), k2To53);
      f.push_back(static_cast<double>(sum) / static_cast<double>(weights));
    }
  }
  return f;
}

// Sample (x, y): sum of w_t(x) w_u(y) F(t, u) over xStep*yStep. Whole-number
// components give the exact sum; others are summed in double over the nodes
// in order, t outer, which is the order of the bilinear rule (a node of
// weight 0 adds +0, which changes no non-zero sum).
std::vector<double> inverseMeans(const Picture& s, const std::vector<double>& f) {
  std::vector<double> out;
  const long long divisor = s.xStep * s.yStep;
  EXPECT_LT(divisor, k2To32);
  for (long long x = 0; x < s.xCount; ++x) {
    for (long long y = 0; y < s.yCount; ++y) {
      double sum = 0.0;
      for (long long t = 0; t < s.kx(); ++t) {
        for (long long u = 0; u < s.ky(); ++u) {
          const long long w = triangle(x, t * s.xStep, s.xStep) * triangle(y, u * s.yStep, s.yStep);
          sum += static_cast<double>(w) * f[t * s.ky() + u];
        }
      }
      out.push_back(sum / static_cast<double>(divisor));
    }
  }
  return out;
}

// ---- Bits ------------------------------------------------------------------------

// Of two NaNs a sum may give either, and the compiler may swap the operands
// of an addition (the sanitizer build does, in places), so the kernel fixes
// no NaN's sign or payload: any NaN matches any NaN. Signed zeros and
// infinities must match.
template <class T>
bool bothNaN(T a, T b) {
  return a != a && b != b;
}

template <class T>
::testing::AssertionResult sameBits(const std::vector<T>& actual, const std::vector<T>& expected) {
  if (actual.size() != expected.size()) {
    return ::testing::AssertionFailure()
           << actual.size() << " values, expected " << expected.size();
  }
  for (std::size_t k = 0; k < actual.size(); ++k) {
    if (std::memcmp(&actual[k], &expected[k], sizeof(T)) != 0 && !bothNaN(actual[k], expected[k])) {
      return ::testing::AssertionFailure()
             << "value " << k << " is " << actual[k] << ", expected " << expected[k];
    }
  }
  return ::testing::AssertionSuccess();
}

// ---- Entry points on a 3 x 3 picture ------------------------------------------------

struct HugeCase {
  const char* name;
  double widths[2];  // x, y
};

void PrintTo(const HugeCase& c, std::ostream* os) { *os << c.name; }

const HugeCase kHugeCases[] = {
    {"X1e7Y1", {1e7, 1.0}},
    {"X1e9Y1", {1e9, 1.0}},
    {"X1Y1e9", {1.0, 1e9}},
};

class PictureKernelHugeStepTest : public ::testing::TestWithParam<HugeCase> {
 protected:
  // The entry points take rows (y) then columns (x); widths are x first.
  static constexpr unsigned kRows = 3, kColumns = 3;
  Picture picture() const {
    return Picture{kColumns, kRows, static_cast<long long>(GetParam().widths[0]),
                   static_cast<long long>(GetParam().widths[1])};
  }
  const double* widths() const { return GetParam().widths; }
  // Positive, so that no weighted sum is zero and no sign of zero is at stake.
  const std::vector<double> samples{4, 7, 2, 9, 1, 3, 5, 8, 6};
  const double laterals[2] = {0.0, 0.0};
};

TEST_P(PictureKernelHugeStepTest, DirectGivesTheWeightedMeans) {
  const Picture s = picture();
  std::vector<double> f(s.kx() * s.ky(), -1.0);
  tesmo::directPicture(samples.data(), kRows, kColumns, widths(), laterals, 0, f.data());
  EXPECT_TRUE(sameBits(f, directMeans(s, samples)));
}

TEST_P(PictureKernelHugeStepTest, InverseGivesTheWeightedMeans) {
  const Picture s = picture();
  std::vector<double> f;
  for (long long k = 0; k < s.kx() * s.ky(); ++k) f.push_back(static_cast<double>(3 + 5 * k));
  std::vector<double> out(samples.size(), -1.0);
  tesmo::inversePicture(out.data(), kRows, kColumns, widths(), laterals, 0, f.data());
  EXPECT_TRUE(sameBits(out, inverseMeans(s, f)));
}

TEST_P(PictureKernelHugeStepTest, FilterGivesTheMeansOfTheMeans) {
  const Picture s = picture();
  std::vector<double> out(samples.size(), -1.0);
  tesmo::filterPicture(samples.data(), kRows, kColumns, widths(), laterals, 0, out.data());
  EXPECT_TRUE(sameBits(out, inverseMeans(s, directMeans(s, samples))));
}

// The tables for these steps would take gigabytes; the operations allocate
// nothing but the filter's components.
TEST_P(PictureKernelHugeStepTest, KernelAllocatesNoTables) {
  const Picture s = picture();
  const auto xStep = static_cast<uint32_t>(s.xStep), yStep = static_cast<uint32_t>(s.yStep);
  PictureFTransform<double, double> kernel;
  std::vector<double> f(s.kx() * s.ky(), 2.0);
  std::vector<double> out(samples.size());
  const auto direct = failing_allocator::run(
      [&] { kernel.direct(samples.data(), 3, 3, f.data(), xStep, yStep); }, -1);
  const auto inverse = failing_allocator::run(
      [&] { kernel.inverse(out.data(), 3, 3, f.data(), xStep, yStep); }, -1);
  const auto filter = failing_allocator::run(
      [&] { kernel.filter(samples.data(), 3, 3, xStep, yStep, out.data()); }, -1);
  EXPECT_FALSE(direct.failed || inverse.failed || filter.failed);
  EXPECT_EQ(direct.made, 0);
  EXPECT_EQ(inverse.made, 0);
  EXPECT_LE(filter.made, 1);
  EXPECT_EQ(filter.live, 0);
}

INSTANTIATE_TEST_SUITE_P(ThreeByThree, PictureKernelHugeStepTest, ::testing::ValuesIn(kHugeCases),
                         [](const ::testing::TestParamInfo<HugeCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- Same bits as the table kernels -------------------------------------------------

struct Shape {
  uint32_t xCount, yCount, xStep, yStep;
};

std::ostream& operator<<(std::ostream& os, const Shape& s) {
  return os << s.xCount << "x" << s.yCount << " steps " << s.xStep << "/" << s.yStep;
}

template <class Sample, class Component>
struct Kernel : PictureFTransform<Sample, Component> {
  // The fields the operations would set, for running the table kernels by
  // hand on any shape that has them.
  void sizeFor(const Shape& s) {
    this->xCount = s.xCount;
    this->yCount = s.yCount;
    this->sampleCount = s.xCount * s.yCount;
    this->xComponents = this->componentsAlong(s.xCount, s.xStep);
    this->yComponents = this->componentsAlong(s.yCount, s.yStep);
    this->componentCount = this->xComponents * this->yComponents;
    this->xSpan = s.xStep + 1u;
    this->ySpan = s.yStep + 1u;
    this->spanArea = this->xSpan * this->ySpan;
  }
  std::vector<Sample> inverseByTables(const Shape& s, const std::vector<Component>& f) {
    sizeFor(s);
    std::vector<Sample> out(this->sampleCount);
    this->output = out.data();
    this->componentValues = const_cast<Component*>(f.data());
    this->createMask();
    this->computeInverse();
    this->deleteMask();
    return out;
  }
};

// Ordinary values with, now and then, the ones whose products with a weight
// of 0 matter: -0, infinities and NaN; for int, values that wrap.
template <class T>
std::vector<T> values(std::mt19937& rng, std::size_t n) {
  std::uniform_int_distribution<int> pick(0, 15);
  std::uniform_real_distribution<double> real(-50.0, 50.0);
  std::uniform_int_distribution<int> whole(std::numeric_limits<int>::min(),
                                           std::numeric_limits<int>::max());
  std::vector<T> v(n);
  for (auto& e : v) {
    const int kind = pick(rng);
    if constexpr (std::is_same_v<T, double>) {
      const double special[] = {-0.0, std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
      e = kind < 4 ? special[kind] : real(rng);
    } else {
      e = kind < 3 ? whole(rng) : static_cast<int>(real(rng));
    }
  }
  return v;
}

// Inverse, and filter as the direct operation followed by the table inverse.
template <class Sample, class Component>
void expectSameBitsAsTables(const Shape& s, std::mt19937& rng) {
  SCOPED_TRACE(::testing::Message() << s);
  Kernel<Sample, Component> kernel;
  kernel.sizeFor(s);
  const std::size_t samples = std::size_t(s.xCount) * s.yCount;
  const std::size_t components = std::size_t(kernel.xComponents) * kernel.yComponents;

  const std::vector<Component> f = values<Component>(rng, components);
  std::vector<Sample> out(samples);
  kernel.inverse(out.data(), s.xCount, s.yCount, f.data(), s.xStep, s.yStep);
  EXPECT_TRUE(sameBits(out, kernel.inverseByTables(s, f)));

  const std::vector<Sample> p = values<Sample>(rng, samples);
  std::vector<Component> g(components);
  kernel.direct(p.data(), s.xCount, s.yCount, g.data(), s.xStep, s.yStep);
  std::vector<Sample> filtered(samples);
  kernel.filter(p.data(), s.xCount, s.yCount, s.xStep, s.yStep, filtered.data());
  EXPECT_TRUE(sameBits(filtered, kernel.inverseByTables(s, g)));
}

// Shapes with a node past the end of at least one axis, and at least two
// nodes along each, so that the table kernels apply; then a few with large
// steps that the tables still manage.
std::vector<Shape> shapesPastTheEnd() {
  std::mt19937 rng(20250611);
  std::uniform_int_distribution<uint32_t> extent(2, 12), step(1, 40);
  std::vector<Shape> shapes;
  while (shapes.size() < 1500) {
    const Shape s{extent(rng), extent(rng), step(rng), step(rng)};
    if (s.xStep + 1u > s.xCount || s.yStep + 1u > s.yCount) shapes.push_back(s);
  }
  for (uint32_t n : {2u, 3u, 7u}) {
    shapes.push_back({3, n, 100000, 1});
    shapes.push_back({n, 3, 1, 100000});
    shapes.push_back({n, 5, 60000, 2});
    shapes.push_back({4, n, 3, 40000});
    shapes.push_back({n, n, 1000, 700});
  }
  return shapes;
}

template <class Sample, class Component>
void expectSameBitsAsTablesOnEveryShape(unsigned seed) {
  std::mt19937 rng(seed);
  // The first shape that differs tells enough.
  for (const Shape& s : shapesPastTheEnd()) {
    expectSameBitsAsTables<Sample, Component>(s, rng);
    if (::testing::Test::HasFailure()) return;
  }
}

template <class Instance>
class PictureKernelHugeStepTablesTest : public ::testing::Test {};

TYPED_TEST_SUITE(PictureKernelHugeStepTablesTest, kernel_instances::All, kernel_instances::Names);

TYPED_TEST(PictureKernelHugeStepTablesTest, SameBitsAsTheTableKernels) {
  expectSameBitsAsTablesOnEveryShape<typename TypeParam::Sample, typename TypeParam::Component>(
      30 + TypeParam::number);
}

}  // namespace
