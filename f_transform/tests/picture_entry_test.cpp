/*
 * Checks the three picture entry points, direct, inverse and filter, on the two roads a type code
 * selects: 0 takes the picture kernel, while 1, 2 and 3 take the general engine. A Shape carries
 * the arguments of a call and works out the array sizes, and the helpers direct, filter and
 * inverse run the call on a guarded output and hand back its values. The tests compare the roads
 * with each other, with the original picture where the widths are 1, and with sums, minima and
 * maxima recomputed here. Pictures are stored column by column, components with the y index
 * fastest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "case_names.h"
#include "guarded_output.h"
#include "libftransform.h"
#include "reference_formulas.h"
#include "matrix_helpers.h"

namespace {

using tesmo::directPicture;
using tesmo::filterPicture;
using tesmo::inversePicture;

// A picture call: rows (y) by columns (x), width pair and lateral pair x first.
struct Shape {
  unsigned rows;
  unsigned columns;
  double widths[2];
  double laterals[2];
  // 0 is the kernel, 1 and 2 the lower and upper Lukasiewicz transform, 3 the standard algebra on
  // the general engine.
  int typeCode;
  bool noLaterals;

  // The library gets a null pointer where a shape has no lateral widths, so calls with and without
  // the pair go through the same helpers.
  const double* lateralPair() const { return noLaterals ? nullptr : laterals; }
  // The cast comes before the product, so that it is formed in size_t.
  std::size_t pixels() const { return std::size_t(rows) * columns; }
  // The kernel counts with truncated widths; the general engine's coverings
  // give the same for whole-number widths.
  unsigned kx() const { return count(columns, 0); }
  unsigned ky() const { return count(rows, 1); }
  std::string describe() const {
    return std::to_string(rows) + "x" + std::to_string(columns) + " h " +
           std::to_string(widths[0]) + "/" + std::to_string(widths[1]) + " w " +
           std::to_string(laterals[0]) + "/" + std::to_string(laterals[1]) + " type " +
           std::to_string(typeCode);
  }

 private:
  // Number of nodes along one axis. The kernel has a node at 0 and one per step up to or past the
  // last sample: 17 columns with width 2.9, cut to 2, give 16 / 2 + 1 = 9. This needs n of at
  // least 1, as n - 1 is unsigned, and a width of at least 1.
  unsigned count(unsigned n, int axis) const {
    if (typeCode == 0)
      return unsigned(std::ceil((n - 1) / std::trunc(widths[axis]))) + 1;
    // Both counting functions take the width pair and pick their own axis from it, so one call
    // serves either.
    const auto pick = axis == 0 ? tesmo::countComponentsX : tesmo::countComponentsY;
    return unsigned(pick(n, widths, lateralPair(), typeCode));
  }
};

// Lateral widths are passed on for the Lukasiewicz codes 1 and 2 alone; with the other codes wx
// and wy are stored but the call gets a null pointer.
Shape shape(unsigned rows, unsigned columns, double hx, double hy, int typeCode,
            double wx = 0, double wy = 0) {
  const bool lateral = typeCode == 1 || typeCode == 2;
  return Shape{rows, columns, {hx, hy}, {wx, wy}, typeCode, !lateral};
}

// Runs the direct transform; component (i, j) of the result is at i * ky + j. The checks are
// EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT. An element
// left unwritten keeps its canary, a NaN, and so fails a later comparison by value.
std::vector<double> direct(const std::vector<double>& picture, const Shape& s) {
  GuardedOutput out(std::size_t(s.kx()) * s.ky());
  EXPECT_EQ(directPicture(picture.data(), s.rows, s.columns, s.widths, s.lateralPair(),
                          s.typeCode, out.data()),
            0);
  EXPECT_TRUE(out.guardsIntact()) << s.describe();
  return out.values();
}

// Runs direct and inverse in one library call; the sample at column x and row y is at x * rows +
// y, in the input as in the output.
std::vector<double> filter(const std::vector<double>& picture, const Shape& s) {
  GuardedOutput out(s.pixels());
  EXPECT_EQ(filterPicture(picture.data(), s.rows, s.columns, s.widths, s.lateralPair(),
                          s.typeCode, out.data()),
            0);
  EXPECT_TRUE(out.guardsIntact()) << s.describe();
  return out.values();
}

// The inverse entry point takes its output first and the components last, the reverse of the other
// two. The components must number kx * ky, as direct returns them.
std::vector<double> inverse(const std::vector<double>& components, const Shape& s) {
  GuardedOutput out(s.pixels());
  EXPECT_EQ(inversePicture(out.data(), s.rows, s.columns, s.widths, s.lateralPair(), s.typeCode,
                           components.data()),
            0);
  EXPECT_TRUE(out.guardsIntact()) << s.describe();
  return out.values();
}

// Draws n samples from [lo, hi). The generator is passed by reference and moves on, so successive
// pictures differ while a run stays repeatable from its seed.
std::vector<double> randomPicture(std::mt19937& rng, std::size_t n, double lo, double hi) {
  std::uniform_real_distribution<double> value(lo, hi);
  std::vector<double> p(n);
  for (double& v : p) v = value(rng);
  return p;
}

class PictureRoadTest : public ::testing::TestWithParam<int> {};

// With width 1 every sample is a node of its own and its neighbours have degree 0, so components
// and filtered samples equal the picture exactly. Sides of different length would expose swapped
// axes.
TEST_P(PictureRoadTest, WidthsOneReturnThePicture) {
  std::mt19937 rng(3);
  const std::vector<std::pair<unsigned, unsigned>> sizes = {{3, 3}, {4, 7}, {9, 5}};
  for (const auto& size : sizes) {
    const Shape s = shape(size.first, size.second, 1, 1, GetParam());
    const std::vector<double> picture = randomPicture(rng, s.pixels(), -5, 5);
    EXPECT_EQ(direct(picture, s), picture) << s.describe();
    EXPECT_EQ(filter(picture, s), picture) << s.describe();
  }
}

INSTANTIATE_TEST_SUITE_P(TypeCodes, PictureRoadTest, ::testing::Values(0, 3),
                         case_names::typeCode);

class PictureInverseOfDirectTest : public ::testing::TestWithParam<int> {};

// Feeding the components back through the inverse repeats the filter exactly.
TEST_P(PictureInverseOfDirectTest, EqualsTheFilter) {
  const int typeCode = GetParam();
  // The Lukasiewicz codes get samples in [0, 1], the range in which their operations work as truth
  // values.
  const bool unit = typeCode == 1 || typeCode == 2;
  std::mt19937 rng(500 + typeCode);
  std::uniform_int_distribution<unsigned> size(2, 30);
  // Widths start at 1, since the kernel cuts off the fraction and needs a step of at least 1.
  std::uniform_real_distribution<double> width(1.0, 8.0), lateral(0.0, 5.0);
  for (int run = 0; run < 150; ++run) {
    // Every third run has whole widths, which puts nodes on samples; the other runs mostly put
    // them in between.
    const bool whole = run % 3 == 0;
    const double hx = whole ? std::round(width(rng)) : width(rng);
    const double hy = whole ? std::round(width(rng)) : width(rng);
    const Shape s = shape(size(rng), size(rng), hx, hy, typeCode, lateral(rng), lateral(rng));
    const std::vector<double> picture =
        randomPicture(rng, s.pixels(), unit ? 0 : -9, unit ? 1 : 9);
    // Exact equality, without a tolerance, holds only if the filter runs the same operations in
    // the same order as the two separate calls.
    EXPECT_EQ(inverse(direct(picture, s), s), filter(picture, s)) << s.describe();
  }
}

INSTANTIATE_TEST_SUITE_P(TypeCodes, PictureInverseOfDirectTest, ::testing::Values(0, 1, 2, 3),
                         case_names::typeCode);

TEST(PictureKernelRoadTest, WidthsAreTruncatedAndLateralWidthsIgnored) {
  std::mt19937 rng(11);
  const std::vector<double> picture = randomPicture(rng, 13 * 17, -3, 3);
  const Shape whole = shape(13, 17, 2, 3, 0);
  // The kernel cuts 2.9 to 2 and 3.2 to 3, so this shape must match the whole one bit for bit, its
  // array sizes included.
  Shape fractional = shape(13, 17, 2.9, 3.2, 0);
  const std::vector<double> components = direct(picture, whole), filtered = filter(picture, whole);
  EXPECT_EQ(direct(picture, fractional), components);
  EXPECT_EQ(filter(picture, fractional), filtered);
  EXPECT_EQ(inverse(components, fractional), filtered);
  // Now a real pair is passed, with a negative and a NaN width: the kernel must not let either
  // reach a result.
  fractional.noLaterals = false;
  fractional.laterals[0] = -7;
  fractional.laterals[1] = std::nan("");
  EXPECT_EQ(direct(picture, fractional), components);
  EXPECT_EQ(filter(picture, fractional), filtered);
}

// Node distance 0.5 along x: every node at an odd index lies between columns.
TEST(PictureEngineRoadTest, ComponentsBetweenColumnsAreZero) {
  std::mt19937 rng(5);
  // Five columns at node distance 0.5 give 4 / 0.5 + 1 = 9 nodes along x.
  const Shape s = shape(6, 5, 0.5, 2, 3);
  ASSERT_EQ(s.kx(), 9u);
  // Samples of at least 1 keep the two cases apart: a mean with some weight is at least 1, so a 0
  // can only mean that no sample had weight.
  const std::vector<double> picture = randomPicture(rng, s.pixels(), 1, 2);
  const std::vector<double> components = direct(picture, s);
  for (unsigned i = 0; i < s.kx(); ++i)
    for (unsigned j = 0; j < s.ky(); ++j) {
      const double c = components[i * s.ky() + j];
      // Node 1 lies at 0.5 and its triangle ends exactly at columns 0 and 1, where the degree is
      // 0. The weights then sum to 0, and the component is expected to be 0 and not a NaN from 0 /
      // 0.
      if (i % 2 == 1)
        EXPECT_EQ(c, 0.0) << i << ", " << j;
      else
        EXPECT_GE(c, 1.0) << i << ", " << j;
    }
}

// The picture kernel and the general engine compute the same weighted means
// by different sums.
TEST(PictureRoadsTest, KernelAndEngineAgree) {
  std::mt19937 rng(99);
  // Steps are drawn as whole numbers: with a fraction the kernel would truncate it, and the two
  // roads would work on different nodes.
  std::uniform_int_distribution<unsigned> size(2, 40), step(1, 9);
  for (int run = 0; run < 300; ++run) {
    const unsigned rows = size(rng), columns = size(rng);
    const double hx = step(rng), hy = step(rng);
    const Shape kernel = shape(rows, columns, hx, hy, 0), engine = shape(rows, columns, hx, hy, 3);
    // Equal counts are required before the loops below, which run over one result and index the
    // other with the same k.
    ASSERT_EQ(kernel.kx(), engine.kx());
    ASSERT_EQ(kernel.ky(), engine.ky());
    // Samples go up to 10 in size, which is why the tolerances below are 1e-12 * 10.
    const std::vector<double> picture = randomPicture(rng, kernel.pixels(), -10, 10);
    const std::vector<double> a = direct(picture, kernel), b = direct(picture, engine);
    for (std::size_t k = 0; k < a.size(); ++k)
      ASSERT_NEAR(a[k], b[k], 1e-12 * 10) << engine.describe() << " component " << k;
    const std::vector<double> fa = filter(picture, kernel), fb = filter(picture, engine);
    for (std::size_t k = 0; k < fa.size(); ++k)
      ASSERT_NEAR(fa[k], fb[k], 1e-12 * 10) << engine.describe() << " pixel " << k;
  }
}

// Components are weighted means with the product of the two triangles; the
// filter sums them with the same weights. Any positive widths.
TEST(PictureEngineRoadTest, StandardAlgebraMatchesTheWeightedMeans) {
  std::mt19937 rng(17);
  std::uniform_int_distribution<unsigned> size(2, 25);
  std::uniform_real_distribution<double> width(0.3, 9.0);
  for (int run = 0; run < 100; ++run) {
    const Shape s = shape(size(rng), size(rng), width(rng), width(rng), 3);
    const std::vector<double> picture = randomPicture(rng, s.pixels(), -10, 10);
    // Starts at 0, and the division below is skipped where the weights sum to 0, so nodes that no
    // sample reaches are expected to be 0. Widths down to 0.3 make such nodes occur.
    std::vector<double> expected(std::size_t(s.kx()) * s.ky(), 0.0);
    for (unsigned i = 0; i < s.kx(); ++i)
      for (unsigned j = 0; j < s.ky(); ++j) {
        double weighted = 0, weights = 0;
        for (unsigned x = 0; x < s.columns; ++x)
          for (unsigned y = 0; y < s.rows; ++y) {
            const double a = triangle(i, x, s.widths[0]) * triangle(j, y, s.widths[1]);
            weighted += a * picture[x * s.rows + y];
            weights += a;
          }
        if (weights > 0) expected[i * s.ky() + j] = weighted / weights;
      }
    const std::vector<double> components = direct(picture, s), filtered = filter(picture, s);
    for (std::size_t k = 0; k < expected.size(); ++k)
      ASSERT_NEAR(components[k], expected[k], 1e-12 * 10) << s.describe() << " component " << k;
    for (unsigned x = 0; x < s.columns; ++x)
      for (unsigned y = 0; y < s.rows; ++y) {
        // The sum uses the expected components and not those of the library, so an error in the
        // filter cannot be hidden by a matching one in the direct transform. It is not divided by
        // the weights.
        double sum = 0;
        for (unsigned i = 0; i < s.kx(); ++i)
          for (unsigned j = 0; j < s.ky(); ++j)
            sum += triangle(i, x, s.widths[0]) * triangle(j, y, s.widths[1]) *
                   expected[i * s.ky() + j];
        ASSERT_NEAR(filtered[x * s.rows + y], sum, 1e-12 * 10) << s.describe();
      }
  }
}

// Independent degrees of the trapezoidal covering: basic function K has its
// plateau on [(K - m) h, (K - m + 1) h], m = ceil(w / h), and slopes of width w.
double trapezoid(unsigned K, double x, double h, double w) {
  // Kept as a double, so that K - m is computed in floating point: in unsigned arithmetic 0 - 1
  // would wrap round. With h 2 and w 3, m is 2, function 0 has its plateau on [-4, -2], and at x =
  // 0 its slope gives 1 - 2 / 3.
  const double m = std::ceil(w / h);
  const double lo = (K - m) * h, hi = (K - m + 1) * h;
  if (x <= lo - w || x >= hi + w) return 0.0;
  if (x < lo) return (x - (lo - w)) / w;
  if (x > hi) return 1.0 - (x - hi) / w;
  return 1.0;
}

class PictureLukasiewiczTest : public ::testing::TestWithParam<int> {};

// Lower: minima of residua of the t-norm of the axis degrees, inverse by
// maxima of t-norms; upper: the mirror. Samples in [0, 1].
TEST_P(PictureLukasiewiczTest, MatchesBruteForceMinimaAndMaxima) {
  const bool lower = GetParam() == 1;
  std::mt19937 rng(77 + GetParam());
  // Pictures stay small because the comparison visits every sample for every component, twice per
  // run.
  std::uniform_int_distribution<unsigned> size(2, 16);
  std::uniform_real_distribution<double> width(0.5, 6.0), lateral(0.1, 5.0);
  // Written out here and not taken from the library, so that the expected values do not depend on
  // the operations under test.
  auto tNorm = [](double a, double b) { return std::max(0.0, a + b - 1.0); };
  auto residuum = [](double a, double b) { return std::min(1.0, 1.0 - a + b); };
  for (int run = 0; run < 60; ++run) {
    const Shape s =
        shape(size(rng), size(rng), width(rng), width(rng), GetParam(), lateral(rng), lateral(rng));
    const std::vector<double> picture = randomPicture(rng, s.pixels(), 0, 1);
    // Degree of sample (x, y) in the component (i, j). Axis degrees 0.75 and 0.5 combine to 0.25,
    // whereas 0.5 and 0.5 give 0, so a sample can lie on both slopes and still have no degree.
    auto degree = [&](unsigned i, unsigned j, unsigned x, unsigned y) {
      return tNorm(trapezoid(i, x, s.widths[0], s.laterals[0]),
                   trapezoid(j, y, s.widths[1], s.laterals[1]));
    };
    std::vector<double> expected(std::size_t(s.kx()) * s.ky());
    for (unsigned i = 0; i < s.kx(); ++i)
      for (unsigned j = 0; j < s.ky(); ++j) {
        // The start is the bound of the operation: a residuum cannot exceed 1 and a t-norm cannot
        // fall below 0, so a component without a reaching sample keeps it.
        double c = lower ? 1.0 : 0.0;
        for (unsigned x = 0; x < s.columns; ++x)
          for (unsigned y = 0; y < s.rows; ++y) {
            const double d = degree(i, j, x, y), f = picture[x * s.rows + y];
            c = lower ? std::min(c, residuum(d, f)) : std::max(c, tNorm(d, f));
          }
        expected[i * s.ky() + j] = c;
      }
    const std::vector<double> components = direct(picture, s), filtered = filter(picture, s);
    for (std::size_t k = 0; k < expected.size(); ++k)
      ASSERT_NEAR(components[k], expected[k], 1e-12) << s.describe() << " component " << k;
    for (unsigned x = 0; x < s.columns; ++x)
      for (unsigned y = 0; y < s.rows; ++y) {
        // The inverse swaps the roles: the lower transform now takes the greatest t-norm, starting
        // from 0, and the upper one the least residuum, starting from 1.
        double v = lower ? 0.0 : 1.0;
        for (unsigned i = 0; i < s.kx(); ++i)
          for (unsigned j = 0; j < s.ky(); ++j) {
            const double d = degree(i, j, x, y), c = expected[i * s.ky() + j];
            v = lower ? std::max(v, tNorm(d, c)) : std::min(v, residuum(d, c));
          }
        ASSERT_NEAR(filtered[x * s.rows + y], v, 1e-12) << s.describe();
      }
  }
}

INSTANTIATE_TEST_SUITE_P(TypeCodes, PictureLukasiewiczTest, ::testing::Values(1, 2),
                         [](const auto& info) {
                           return std::string(info.param == 1 ? "Lower" : "Upper");
                         });

// x is the column index and y the row index, on both roads: a picture that
// varies along the columns only has components that vary along x only.
TEST(PictureRoadsTest, ColumnsAreTheXAxis) {
  for (int typeCode : {0, 3}) {
    const Shape s = shape(7, 10, 3, 2, typeCode);  // Kx 4, Ky 4
    std::vector<double> picture(s.pixels());
    // The sample value is its column number, so a component is a weighted mean of column positions
    // and can be read as a place on the x axis.
    for (unsigned x = 0; x < s.columns; ++x)
      for (unsigned y = 0; y < s.rows; ++y) picture[x * s.rows + y] = x;
    const std::vector<double> c = direct(picture, s);
    ASSERT_EQ(c.size(), 16u);
    for (unsigned i = 0; i < 4; ++i) {
      // Along y nothing changes, so the components of one i must agree; swapped axes would make
      // them differ here.
      for (unsigned j = 1; j < 4; ++j) EXPECT_NEAR(c[i * 4 + j], c[i * 4], 1e-12) << typeCode;
      if (i > 0) {
        // The end nodes have half a triangle. Node 0 weighs the columns 0, 1, 2 with 3, 2, 1 and
        // gets 4 / 6, about 0.67, so the step up to node 1 is 2.33 and not 3; hence the bound of
        // 2.
        EXPECT_GT(c[i * 4], c[(i - 1) * 4] + 2) << typeCode;
      }
    }
    EXPECT_NEAR(c[1 * 4], 3.0, 1e-12) << typeCode;  // symmetric about its node
    EXPECT_NEAR(c[2 * 4], 6.0, 1e-12) << typeCode;
  }
}

}  // namespace

namespace {

// Widths the plug-ins refuse on the picture kernel still give a defined step:
// below 1 (or NaN) the step 1, from 2^32 up the largest step.
TEST(PictureKernelRoadTest, WidthsOutsideTheLimitsStayDefined) {
  std::mt19937 rng(23);
  const unsigned rows = 6, columns = 5;
  const std::vector<double> picture = randomPicture(rng, rows * columns, -1, 1);
  // Runs all three entry points on one width pair and returns the bits of their outputs in a row,
  // so that two pairs can be compared in a single expectation.
  auto run = [&](double hx, double hy) {
    const double widths[] = {hx, hy};
    // The components get room for rows * columns, the number they have at step 1; larger steps
    // give fewer and leave a tail unwritten.
    GuardedOutput components(rows * columns), filtered(rows * columns), inverted(rows * columns);
    directPicture(picture.data(), rows, columns, widths, nullptr, 0, components.data());
    filterPicture(picture.data(), rows, columns, widths, nullptr, 0, filtered.data());
    // Has to follow the direct call, whose components it reads.
    inversePicture(inverted.data(), rows, columns, widths, nullptr, 0, components.data());
    EXPECT_TRUE(components.guardsIntact() && filtered.guardsIntact() && inverted.guardsIntact())
        << hx << ", " << hy;
    // Bits, so that the unwritten tail of the components (the canary, a NaN)
    // compares equal too.
    std::vector<std::uint64_t> bits;
    for (const GuardedOutput* out : {&components, &filtered, &inverted})
      for (double v : out->values()) {
        std::uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        bits.push_back(b);
      }
    return bits;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // 0.5 and 0 would both be cut to a step of 0, and the result must be that of step 1. A negative
  // width and a NaN are treated likewise.
  EXPECT_EQ(run(0.5, 0.0), run(1, 1));
  EXPECT_EQ(run(-3, std::nan("")), run(1, 1));
  // 4294967295 is 2^32 - 1, the largest value of a 32-bit unsigned step. 2^32 itself, in the next
  // expectation, already has to give that step, while the other axis keeps its ordinary width 2.
  EXPECT_EQ(run(1e300, inf), run(4294967295.0, 4294967295.0));
  EXPECT_EQ(run(4294967296.0, 2), run(4294967295.0, 2));
}

// One row is a vector, not a picture: the general engine refuses it with an
// exception instead of reading a second axis that is not there.
TEST(PictureEngineRoadTest, OneRowIsRefused) {
  const std::vector<double> picture = {0.1, 0.2, 0.3, 0.4};
  const double widths[] = {2, 2};
  std::vector<double> output(8);
  EXPECT_THROW(directPicture(picture.data(), 1, 4, widths, nullptr, 3, output.data()),
               std::exception);
  EXPECT_THROW(filterPicture(picture.data(), 1, 4, widths, nullptr, 3, output.data()),
               std::exception);
  // The four picture values are passed as components here; the call is expected to throw as the
  // other two do.
  EXPECT_THROW(inversePicture(output.data(), 1, 4, widths, nullptr, 3, picture.data()),
               std::exception);
}

}  // namespace

namespace {

// With node distances 2 and 4 every degree is exact, so the sums can be
// repeated bit for bit: components accumulate the samples in storage order
// (x outer, y inner), and the inverse adds the cells with axis 0 fastest.
TEST(PictureEngineRoadTest, SumsInStorageOrder) {
  std::mt19937 rng(31);
  // Whole and half this many steps fall on samples: 11 columns give nodes at 0, 2 to 10 and 13
  // rows give nodes at 0, 4, 8, 12.
  const Shape s = shape(13, 11, 2, 4, 3);
  const std::vector<double> picture = randomPicture(rng, s.pixels(), -100, 100);
  auto degree = [&](unsigned i, unsigned j, unsigned x, unsigned y) {
    // Axis degrees are halves and quarters, so their products are eighths and carry no rounding
    // error. Rounding then enters through the samples alone, and its result depends on the order
    // of the additions.
    return triangle(j, y, s.widths[1]) * (triangle(i, x, s.widths[0]) * 1.0);
  };
  std::vector<double> expected(std::size_t(s.kx()) * s.ky());
  for (unsigned i = 0; i < s.kx(); ++i)
    for (unsigned j = 0; j < s.ky(); ++j) {
      double accumulator = 0, weightSum = 0;
      for (unsigned x = 0; x < s.columns; ++x)
        for (unsigned y = 0; y < s.rows; ++y) {
          const double d = degree(i, j, x, y);
          // Samples of degree 0 are added too; they contribute a zero and leave both sums as they
          // are.
          accumulator = accumulator + picture[x * s.rows + y] * d;
          weightSum = weightSum + d;
        }
      // The weights cannot sum to 0, because each node lies on a sample, which has degree 1.
      expected[i * s.ky() + j] = accumulator / weightSum;
    }
  EXPECT_EQ(direct(picture, s), expected);
  std::vector<double> filtered(s.pixels());
  for (unsigned x = 0; x < s.columns; ++x)
    for (unsigned y = 0; y < s.rows; ++y) {
      double sum = 0;
      // The y index is the outer loop here, although components are stored with y fastest.
      // Swapping the loops would add the same terms in another order and could change the last
      // bits.
      for (unsigned j = 0; j < s.ky(); ++j)
        for (unsigned i = 0; i < s.kx(); ++i)
          if (degree(i, j, x, y) != 0) sum = sum + degree(i, j, x, y) * expected[i * s.ky() + j];
      filtered[x * s.rows + y] = sum;
    }
  EXPECT_EQ(filter(picture, s), filtered);
}

}  // namespace
