// Random shapes and steps against direct evaluations of the defining
// formulas: the direct transform is the mean of the samples weighted by the
// integer triangles w_t(x) = max(0, step - |x - t*step|), the inverse the
// bilinear interpolation sum_t,u F(t, u) w_t(x) w_u(y) / (xStep*yStep).
// Arrays are sized exactly, so the sanitizer build sees any access outside.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

#include "picture_ftransform.h"

namespace {

using tesmo::PictureFTransform;

struct Shape {
  std::uint32_t xCount, yCount, xStep, yStep;
};

// Lets SCOPED_TRACE print the failing shape. It has to stay in the namespace of Shape, where
// argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const Shape& s) {
  return os << s.xCount << "x" << s.yCount << " steps " << s.xStep << "/" << s.yStep;
}

// Rounds the span up to whole steps and adds the first node: 10 samples with step 4 need 4 nodes,
// 9 samples need 3, and a single sample needs 1 whatever the step.
long nodesAlong(long count, long step) { return (count - 1 + step - 1) / step + 1; }

// Here node is a position along the axis, not an index, so callers pass t * step. With step 4 and
// a node at 8, position 9 weighs 3 and position 12 weighs 0.
long weight(long position, long node, long step) {
  const long d = std::labs(position - node);
  return d < step ? step - d : 0;
}

// Every step pair from 1 to 9 with every extent from 1 to 40 along x and a
// random one along y, then the same with the axes swapped.
std::vector<Shape> randomShapes() {
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<std::uint32_t> extent(1, 40);
  std::vector<Shape> shapes;
  for (std::uint32_t xStep = 1; xStep <= 9; ++xStep) {
    for (std::uint32_t yStep = 1; yStep <= 9; ++yStep) {
      for (std::uint32_t n = 1; n <= 40; ++n) {
        // Each shape takes exactly one draw, so the fixed seed determines the whole list: 9 * 9 *
        // 40 * 2 = 6480 shapes.
        shapes.push_back({n, extent(rng), xStep, yStep});
        shapes.push_back({extent(rng), n, xStep, yStep});
      }
    }
  }
  return shapes;
}

const std::vector<Shape>& shapes() {
  // Built on first use and then shared, so the coverage counts below hold for the very shapes the
  // other tests run on.
  static const std::vector<Shape> all = randomShapes();
  return all;
}

// Members are initialized in the order of their declaration, so kx and ky must stay ahead of
// components, which multiplies them.
struct Sizes {
  long kx, ky, samples, components;
  explicit Sizes(const Shape& s)
      : kx(nodesAlong(s.xCount, s.xStep)),
        ky(nodesAlong(s.yCount, s.yStep)),
        samples(long(s.xCount) * s.yCount),
        components(kx * ky) {}
};

// Weighted sums of the direct transform: sum of w*P and sum of w per node.
template <class T, class Sum>
void directSums(const Shape& s, const std::vector<T>& p, std::vector<Sum>& sums,
                std::vector<long>& weights) {
  // Both outputs are reset here, so a caller may reuse its vectors. No weight ends at zero,
  // because the last node lies less than a step from the last sample.
  const Sizes z(s);
  sums.assign(z.components, Sum(0));
  weights.assign(z.components, 0);
  for (long t = 0; t < z.kx; ++t) {
    for (long u = 0; u < z.ky; ++u) {
      for (long x = 0; x < s.xCount; ++x) {
        const long wx = weight(x, t * s.xStep, s.xStep);
        // The test on wx skips a whole row of samples outside the triangle of node t.
        for (long y = 0; wx != 0 && y < s.yCount; ++y) {
          const long w = wx * weight(y, u * s.yStep, s.yStep);
          // Both factors are converted before the multiplication, so long sums stay exact for int
          // samples and long double sums carry extra precision where the platform offers it.
          sums[t * z.ky + u] += Sum(w) * Sum(p[x * s.yCount + y]);
          weights[t * z.ky + u] += w;
        }
      }
    }
  }
}

// Weighted sums of the inverse transform at every sample; divisor xStep*yStep.
template <class T, class Sum>
std::vector<Sum> inverseSums(const Shape& s, const std::vector<T>& f) {
  // No weights are collected here, since at every sample they add up to xStep * yStep. With step
  // 4, position 9 takes 3 from node 8 and 1 from node 12, together 4.
  const Sizes z(s);
  std::vector<Sum> sums(z.samples, Sum(0));
  for (long x = 0; x < s.xCount; ++x) {
    for (long y = 0; y < s.yCount; ++y) {
      for (long t = 0; t < z.kx; ++t) {
        const long wx = weight(x, t * s.xStep, s.xStep);
        for (long u = 0; wx != 0 && u < z.ky; ++u) {
          sums[x * s.yCount + y] +=
              Sum(wx * weight(y, u * s.yStep, s.yStep)) * Sum(f[t * z.ky + u]);
        }
      }
    }
  }
  return sums;
}

// Integer counterpart of std::round on a quotient, for a positive divisor. For -5 over 2 the
// magnitude is (10 + 2) / 4 = 3, giving -3; for 7 over 3 it is (14 + 3) / 6 = 2.
long roundHalfAway(long sum, long divisor) {
  const long magnitude = (2 * std::labs(sum) + divisor) / (2 * divisor);
  return sum < 0 ? -magnitude : magnitude;
}

// Int vectors must be asked for with whole set: the real values lie in [-1, 1) and would nearly
// all be cut to 0.
template <class T>
std::vector<T> randomValues(std::mt19937& rng, long n, bool whole) {
  std::uniform_real_distribution<double> real(-1.0, 1.0);
  std::uniform_int_distribution<int> integer(-1000, 1000);
  std::vector<T> v(n);
  for (auto& e : v) e = whole ? T(integer(rng)) : T(real(rng));
  return v;
}

// A new kernel object is made for every call, so no result can depend on an earlier shape. The two
// wrappers below do the same.
template <class Sample, class Component>
std::vector<Component> direct(const Shape& s, const std::vector<Sample>& p) {
  std::vector<Component> c(Sizes(s).components);
  PictureFTransform<Sample, Component> k;
  k.direct(p.data(), s.xCount, s.yCount, c.data(), s.xStep, s.yStep);
  return c;
}

template <class Sample, class Component>
std::vector<Sample> inverse(const Shape& s, const std::vector<Component>& c) {
  std::vector<Sample> out(Sizes(s).samples);
  PictureFTransform<Sample, Component> k;
  k.inverse(out.data(), s.xCount, s.yCount, c.data(), s.xStep, s.yStep);
  return out;
}

// The argument order differs from the other two calls: the steps come before the output pointer.
template <class Sample, class Component>
std::vector<Sample> filter(const Shape& s, const std::vector<Sample>& p) {
  std::vector<Sample> out(Sizes(s).samples);
  PictureFTransform<Sample, Component> k;
  k.filter(p.data(), s.xCount, s.yCount, s.xStep, s.yStep, out.data());
  return out;
}

TEST(PictureKernelRandomTest, ShapesCoverEveryKindOfLastSpan) {
  int kinds[2][2][2] = {};  // [direct kernel applies][x on node][y on node]
  for (const Shape& s : shapes()) {
    const Sizes z(s);
    // The three conditions index the table as 0 or 1. All eight combinations must turn up more
    // than 20 times, so changing the seed or the ranges in randomShapes can fail this test.
    kinds[z.kx >= 3 && z.ky >= 3][(s.xCount - 1) % s.xStep == 0][(s.yCount - 1) % s.yStep == 0]++;
  }
  for (auto& a : kinds) {
    for (auto& b : a) {
      for (int n : b) EXPECT_GT(n, 20);
    }
  }
}

TEST(PictureKernelRandomTest, DirectIsTheWeightedMean) {
  std::mt19937 rng(1);
  for (const Shape& s : shapes()) {
    SCOPED_TRACE(testing::Message() << s);
    const auto p = randomValues<double>(rng, Sizes(s).samples, false);
    std::vector<long double> sums;
    std::vector<long> weights;
    directSums(s, p, sums, weights);
    // Weighted sums of the absolute samples serve as the error scale. Positive and negative
    // samples can cancel to a mean near zero, where a tolerance relative to the mean itself would
    // be too tight for normal rounding.
    std::vector<long double> magnitudes;
    std::vector<double> absolute(p.size());
    for (std::size_t k = 0; k < p.size(); ++k) absolute[k] = std::fabs(p[k]);
    // Fills weights a second time with the same values, since they depend only on the shape.
    directSums(s, absolute, magnitudes, weights);
    const auto c = direct<double, double>(s, p);
    for (std::size_t k = 0; k < c.size(); ++k) {
      const long double mean = sums[k] / weights[k];
      const double scale = double(magnitudes[k] / weights[k]);
      ASSERT_NEAR(c[k], double(mean), 1e-14 * scale) << k;
    }
  }
}

// Samples up to 1000 and weight sums up to 81 * 81 = 6561 keep every sum below 7 million, which
// int and double hold exactly. The only rounding left is the final division, so the results are
// compared for equality and not within a tolerance.
TEST(PictureKernelRandomTest, DirectOfWholeNumbersIsExactInEveryInstance) {
  std::mt19937 rng(2);
  for (const Shape& s : shapes()) {
    SCOPED_TRACE(testing::Message() << s);
    const auto p = randomValues<int>(rng, Sizes(s).samples, true);
    const std::vector<double> q(p.begin(), p.end());
    std::vector<long> sums, weights;
    directSums(s, p, sums, weights);
    const auto dd = direct<double, double>(s, q);
    const auto di = direct<double, int>(s, q);
    const auto id = direct<int, double>(s, p);
    const auto ii = direct<int, int>(s, p);
    for (std::size_t k = 0; k < sums.size(); ++k) {
      const double mean = double(sums[k]) / double(weights[k]);
      const long rounded = roundHalfAway(sums[k], weights[k]);
      ASSERT_EQ(dd[k], mean) << k;
      ASSERT_EQ(id[k], mean) << k;
      // The second template argument is the component type, so the int component instances yield
      // the rounded mean while the double ones keep the fraction.
      ASSERT_EQ(di[k], rounded) << k;
      ASSERT_EQ(ii[k], rounded) << k;
    }
  }
}

TEST(PictureKernelRandomTest, InverseIsTheBilinearInterpolation) {
  std::mt19937 rng(3);
  for (const Shape& s : shapes()) {
    SCOPED_TRACE(testing::Message() << s);
    const auto f = randomValues<double>(rng, Sizes(s).components, false);
    std::vector<double> absolute(f.size());
    for (std::size_t k = 0; k < f.size(); ++k) absolute[k] = std::fabs(f[k]);
    const auto sums = inverseSums<double, long double>(s, f);
    const auto magnitudes = inverseSums<double, long double>(s, absolute);
    const auto out = inverse<double, double>(s, f);
    // Held as long double so that the divisions below are not done in integers or in plain double.
    const long double divisor = long(s.xStep) * s.yStep;
    for (std::size_t k = 0; k < out.size(); ++k) {
      const double scale = double(magnitudes[k] / divisor);
      ASSERT_NEAR(out[k], double(sums[k] / divisor), 1e-14 * scale) << k;
    }
  }
}

TEST(PictureKernelRandomTest, InverseOfWholeNumbersIsExactInEveryInstance) {
  std::mt19937 rng(4);
  for (const Shape& s : shapes()) {
    SCOPED_TRACE(testing::Message() << s);
    const auto f = randomValues<int>(rng, Sizes(s).components, true);
    const std::vector<double> g(f.begin(), f.end());
    const auto sums = inverseSums<int, long>(s, f);
    const long divisor = long(s.xStep) * s.yStep;
    const auto dd = inverse<double, double>(s, g);
    const auto di = inverse<double, int>(s, f);
    const auto id = inverse<int, double>(s, g);
    const auto ii = inverse<int, int>(s, f);
    for (std::size_t k = 0; k < sums.size(); ++k) {
      const double value = double(sums[k]) / double(divisor);
      const long rounded = roundHalfAway(sums[k], divisor);
      ASSERT_EQ(dd[k], value) << k;
      // Here the sample type decides: double samples keep the fraction even from int components,
      // and int samples are rounded even from double components.
      ASSERT_EQ(di[k], value) << k;
      ASSERT_EQ(id[k], rounded) << k;
      ASSERT_EQ(ii[k], rounded) << k;
    }
  }
}

// The filter must match the two separate calls exactly, including the rounding of int components
// between them; carrying unrounded components across would show up here.
template <class Sample, class Component>
void expectFilterIsDirectThenInverse(unsigned seed, bool whole) {
  std::mt19937 rng(seed);
  for (const Shape& s : shapes()) {
    SCOPED_TRACE(testing::Message() << s);
    std::vector<Sample> p = randomValues<Sample>(rng, Sizes(s).samples, whole);
    const auto expected = inverse<Sample, Component>(s, direct<Sample, Component>(s, p));
    // The extra parentheses keep the comma of the template arguments from splitting the macro's
    // arguments.
    ASSERT_EQ((filter<Sample, Component>(s, p)), expected);
  }
}

TEST(PictureKernelRandomTest, FilterIsDirectThenInverse) {
  // A failed ASSERT leaves only the helper, so the remaining instances still run. Double samples
  // with int components are run twice: means of values in [-1, 1) leave little after rounding,
  // while whole numbers up to 1000 give components a wide range.
  expectFilterIsDirectThenInverse<double, double>(5, false);
  expectFilterIsDirectThenInverse<double, int>(6, false);
  expectFilterIsDirectThenInverse<double, int>(7, true);
  expectFilterIsDirectThenInverse<int, double>(8, true);
  expectFilterIsDirectThenInverse<int, int>(9, true);
}

// Values far outside the int range, infinities and NaN: the results are not
// defined there, but no instance may misbehave (the sanitizer build checks
// every conversion and every access).
double extremeValue(std::mt19937& rng, double*) {
  // The unused pointer parameter only selects the overload by type. The modulus has to equal the
  // length of the table, here 9 and in the int version 6.
  static const double values[] = {1e300, -1e300, INFINITY, -INFINITY, NAN, 3e9, -3e9, 0.5, -0.0};
  return values[rng() % 9];
}

int extremeValue(std::mt19937& rng, int*) {
  static const int values[] = {
      std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), -1, 0, 65536, 123456789};
  return values[rng() % 6];
}

template <class Sample, class Component>
void runOnExtremes(unsigned seed) {
  std::mt19937 rng(seed);
  // Takes every seventh shape. The odd stride alternates between shapes with n along x and shapes
  // with n along y.
  for (std::size_t n = 0; n < shapes().size(); n += 7) {
    const Shape& s = shapes()[n];
    const Sizes z(s);
    std::vector<Sample> p(z.samples);
    for (auto& e : p) e = extremeValue(rng, static_cast<Sample*>(nullptr));
    std::vector<Component> f(z.components);
    // The inverse gets its own extreme components instead of the output of the direct transform,
    // so its conversions meet these values whatever the direct transform returns.
    for (auto& e : f) e = extremeValue(rng, static_cast<Component*>(nullptr));
    // The results are dropped on purpose; the calls only have to finish without a fault.
    direct<Sample, Component>(s, p);
    inverse<Sample, Component>(s, f);
    filter<Sample, Component>(s, p);
  }
}

TEST(PictureKernelRandomTest, ExtremeValuesStayDefined) {
  runOnExtremes<double, double>(10);
  runOnExtremes<double, int>(11);
  runOnExtremes<int, double>(12);
  runOnExtremes<int, int>(13);
}

}  // namespace
