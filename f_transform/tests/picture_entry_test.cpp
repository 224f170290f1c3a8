/*
 * Tests the picture entry points for the components, the filter and the inverse on both roads:
 * type code 0 takes the picture kernel, codes 1 to 3 the general engine. Pictures are stored with
 * y fastest, pixel (x, y) at x * rows + y, and components likewise, (i, j) at i * ky + j. A Shape
 * holds the arguments of a call, and the helpers direct, filter and inverse run it into a guarded
 * buffer of the right size. The results are held against each other, against the other road,
 * against the definition oracle and against sums repeated by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "case_names.h"
#include "definition_oracle.h"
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
  int typeCode;
  // Makes lateralPair() pass a null pointer whatever laterals holds.
  bool noLaterals;

  const double* lateralPair() const { return noLaterals ? nullptr : laterals; }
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
  // Kernel example: 17 columns at width 2.9 give the step 2 and ceil(16 / 2) + 1 = 9 components.
  // For code 0 the width must be at least 1: a smaller one truncates to 0 and the quotient has no
  // unsigned value.
  unsigned count(unsigned n, int axis) const {
    if (typeCode == 0)
      return unsigned(std::ceil((n - 1) / std::trunc(widths[axis]))) + 1;
    const auto pick = axis == 0 ? tesmo::countComponentsX : tesmo::countComponentsY;
    return unsigned(pick(n, widths, lateralPair(), typeCode));
  }
};

// Sizes come rows first, but widths and lateral widths x first, that is, the one for the columns.
// Callers may pass lateral widths for any type code; for codes other than 1 and 2 they are stored
// but not handed to the library.
Shape shape(unsigned rows, unsigned columns, double hx, double hy, int typeCode,
            double wx = 0, double wy = 0) {
  const bool lateral = typeCode == 1 || typeCode == 2;
  return Shape{rows, columns, {hx, hy}, {wx, wy}, typeCode, !lateral};
}

// The checks are EXPECT, not ASSERT, because GoogleTest's fatal checks can only be used in
// functions returning void. A failure is recorded and the values are still returned.
std::vector<double> direct(const std::vector<double>& picture, const Shape& s) {
  GuardedOutput out(std::size_t(s.kx()) * s.ky());
  EXPECT_EQ(directPicture(picture.data(), s.rows, s.columns, s.widths, s.lateralPair(),
                          s.typeCode, out.data()),
            0);
  EXPECT_TRUE(out.guardsIntact()) << s.describe();
  return out.values();
}

std::vector<double> filter(const std::vector<double>& picture, const Shape& s) {
  GuardedOutput out(s.pixels());
  EXPECT_EQ(filterPicture(picture.data(), s.rows, s.columns, s.widths, s.lateralPair(),
                          s.typeCode, out.data()),
            0);
  EXPECT_TRUE(out.guardsIntact()) << s.describe();
  return out.values();
}

// The entry point takes its output first and the components last, unlike the other two. components
// must hold kx() * ky() values.
std::vector<double> inverse(const std::vector<double>& components, const Shape& s) {
  GuardedOutput out(s.pixels());
  EXPECT_EQ(inversePicture(out.data(), s.rows, s.columns, s.widths, s.lateralPair(), s.typeCode,
                           components.data()),
            0);
  EXPECT_TRUE(out.guardsIntact()) << s.describe();
  return out.values();
}

// The generator is passed by reference, so successive pictures continue one random sequence and
// depend on the draws made before them.
std::vector<double> randomPicture(std::mt19937& rng, std::size_t n, double lo, double hi) {
  std::uniform_real_distribution<double> value(lo, hi);
  std::vector<double> p(n);
  for (double& v : p) v = value(rng);
  return p;
}

class PictureRoadTest : public ::testing::TestWithParam<int> {};

// With width 1 there is a node on each pixel and the neighbouring functions have degree 0 there,
// so each mean is pixel * 1 / 1 and exact equality can be asked. Comparing the components with the
// picture also pins their common storage order; the non-square sizes would expose exchanged axes.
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

// A named picture call with its data, drawn from a fixed seed.
struct PictureCall {
  std::string name;
  Shape shape;
  std::vector<double> picture;
};

void PrintTo(const PictureCall& c, std::ostream* os) { *os << c.shape.describe(); }

std::string callName(const testing::TestParamInfo<PictureCall>& info) { return info.param.name; }

// The run number keeps names unique when sizes repeat, and the type code does so where several
// codes share one suite.
std::string runName(int typeCode, int run, const Shape& s) {
  return "Type" + std::to_string(typeCode) + "Run" + std::to_string(run) + "_" +
         std::to_string(s.rows) + "x" + std::to_string(s.columns);
}

std::vector<PictureCall> inverseOfDirectCalls() {
  std::vector<PictureCall> calls;
  for (int typeCode = 0; typeCode <= 3; ++typeCode) {
    // The Lukasiewicz codes get data in [0, 1], the others data in [-9, 9].
    const bool unit = typeCode == 1 || typeCode == 2;
    std::mt19937 rng(500 + typeCode);
    // At least two rows and two columns, since the general engine refuses a single row.
    std::uniform_int_distribution<unsigned> size(2, 30);
    // Widths from 1 up keep the kernel's truncated step at 1 or more, which Shape::count needs.
    std::uniform_real_distribution<double> width(1.0, 8.0), lateral(0.0, 5.0);
    for (int run = 0; run < 150; ++run) {
      const bool whole = run % 3 == 0;
      const double hx = whole ? std::round(width(rng)) : width(rng);
      const double hy = whole ? std::round(width(rng)) : width(rng);
      const unsigned rows = size(rng), columns = size(rng);
      const double wx = lateral(rng), wy = lateral(rng);
      const Shape s = shape(rows, columns, hx, hy, typeCode, wx, wy);
      calls.push_back({runName(typeCode, run, s), s,
                       randomPicture(rng, s.pixels(), unit ? 0 : -9, unit ? 1 : 9)});
    }
  }
  return calls;
}

class PictureInverseOfDirectTest : public ::testing::TestWithParam<PictureCall> {};

// Feeding the components back through the inverse repeats the filter exactly.
TEST_P(PictureInverseOfDirectTest, EqualsTheFilter) {
  const PictureCall& c = GetParam();
  // The vectors must be equal bit for bit apart from the sign of zeros; a NaN on either side would
  // fail too, as it equals nothing.
  EXPECT_EQ(inverse(direct(c.picture, c.shape), c.shape), filter(c.picture, c.shape));
}

INSTANTIATE_TEST_SUITE_P(RandomCalls, PictureInverseOfDirectTest,
                         ::testing::ValuesIn(inverseOfDirectCalls()), callName);

TEST(PictureKernelRoadTest, WidthsAreTruncatedAndLateralWidthsIgnored) {
  std::mt19937 rng(11);
  const std::vector<double> picture = randomPicture(rng, 13 * 17, -3, 3);
  // The fractional widths 2.9 and 3.2 must act as 2 and 3. Rounding to nearest would turn 2.9 into
  // 3 and change even the number of components.
  const Shape whole = shape(13, 17, 2, 3, 0);
  Shape fractional = shape(13, 17, 2.9, 3.2, 0);
  const std::vector<double> components = direct(picture, whole), filtered = filter(picture, whole);
  EXPECT_EQ(direct(picture, fractional), components);
  EXPECT_EQ(filter(picture, fractional), filtered);
  EXPECT_EQ(inverse(components, fractional), filtered);
  // From here lateralPair() hands over a real pair. Its values would be useless as widths, so an
  // influence on the result would be noticed.
  fractional.noLaterals = false;
  fractional.laterals[0] = -7;
  fractional.laterals[1] = std::nan("");
  EXPECT_EQ(direct(picture, fractional), components);
  EXPECT_EQ(filter(picture, fractional), filtered);
}

// Node distance 0.5 along x: every node at an odd index lies between columns.
TEST(PictureEngineRoadTest, ComponentsBetweenColumnsAreZero) {
  std::mt19937 rng(5);
  const Shape s = shape(6, 5, 0.5, 2, 3);
  // Columns 0 .. 4 at distance 0.5 give 4 / 0.5 + 1 = 9 nodes.
  ASSERT_EQ(s.kx(), 9u);
  // Samples of at least 1 keep a true mean apart from the 0 of an empty component.
  const std::vector<double> picture = randomPicture(rng, s.pixels(), 1, 2);
  const std::vector<double> components = direct(picture, s);
  for (unsigned i = 0; i < s.kx(); ++i)
    for (unsigned j = 0; j < s.ky(); ++j) {
      const double c = components[i * s.ky() + j];
      // Node 1 is at 0.5 and its function reaches from 0 to 1, with degree 0 at both columns. The
      // weights sum to 0, and the component must be 0 rather than the NaN of 0 / 0.
      if (i % 2 == 1)
        EXPECT_EQ(c, 0.0) << i << ", " << j;
      else
        EXPECT_GE(c, 1.0) << i << ", " << j;
    }
}

// The picture kernel and the general engine compute the same weighted means
// by different sums.
std::vector<PictureCall> wholeWidthCalls() {
  std::mt19937 rng(99);
  std::uniform_int_distribution<unsigned> size(2, 40), step(1, 9);
  std::vector<PictureCall> calls;
  for (int run = 0; run < 300; ++run) {
    const unsigned rows = size(rng), columns = size(rng);
    // Whole steps only: the kernel truncates its widths, so with fractional ones the two roads
    // would use different nodes.
    const double hx = step(rng), hy = step(rng);
    const Shape engine = shape(rows, columns, hx, hy, 3);
    calls.push_back({"Run" + std::to_string(run) + "_" + std::to_string(rows) + "x" +
                         std::to_string(columns) + "Steps" + std::to_string(int(hx)) + "And" +
                         std::to_string(int(hy)),
                     engine, randomPicture(rng, engine.pixels(), -10, 10)});
  }
  return calls;
}

class PictureRoadsAgreeTest : public ::testing::TestWithParam<PictureCall> {};

TEST_P(PictureRoadsAgreeTest, KernelAndEngineAgree) {
  const Shape& engine = GetParam().shape;
  const std::vector<double>& picture = GetParam().picture;
  const Shape kernel = shape(engine.rows, engine.columns, engine.widths[0], engine.widths[1], 0);
  // Equal counts are a precondition of the loops below, which index both results by the size of
  // the first.
  ASSERT_EQ(kernel.kx(), engine.kx());
  ASSERT_EQ(kernel.ky(), engine.ky());
  const std::vector<double> a = direct(picture, kernel), b = direct(picture, engine);
  // The tolerance is 1e-12 relative to 10, the bound of the samples. Exact equality cannot be
  // asked, as the different sums round differently.
  for (std::size_t k = 0; k < a.size(); ++k)
    ASSERT_NEAR(a[k], b[k], 1e-12 * 10) << "component " << k;
  const std::vector<double> fa = filter(picture, kernel), fb = filter(picture, engine);
  for (std::size_t k = 0; k < fa.size(); ++k) ASSERT_NEAR(fa[k], fb[k], 1e-12 * 10) << "pixel " << k;
}

INSTANTIATE_TEST_SUITE_P(RandomCalls, PictureRoadsAgreeTest, ::testing::ValuesIn(wholeWidthCalls()),
                         callName);

// Components and filters of the general engine against the definitions:
// standard algebra at any positive widths on data in [-10, 10], and both
// Lukasiewicz algebras with lateral widths on data in [0, 1].
std::vector<PictureCall> definitionCalls() {
  std::vector<PictureCall> calls;
  {
    std::mt19937 rng(17);
    std::uniform_int_distribution<unsigned> size(2, 25);
    // Widths below 1 are drawn here as well, which is possible because code 0 is not among these
    // calls.
    std::uniform_real_distribution<double> width(0.3, 9.0);
    for (int run = 0; run < 100; ++run) {
      const unsigned rows = size(rng), columns = size(rng);
      // Each width is drawn in its own declarator, which fixes the order. As arguments of one
      // function call the draws could be evaluated in any order, and the cases would vary between
      // compilers.
      const double hx = width(rng), hy = width(rng);
      const Shape s = shape(rows, columns, hx, hy, 3);
      calls.push_back({runName(3, run, s), s, randomPicture(rng, s.pixels(), -10, 10)});
    }
  }
  for (int typeCode : {1, 2}) {
    std::mt19937 rng(77 + typeCode);
    std::uniform_int_distribution<unsigned> size(2, 16);
    std::uniform_real_distribution<double> width(0.5, 6.0), lateral(0.1, 5.0);
    for (int run = 0; run < 60; ++run) {
      const unsigned rows = size(rng), columns = size(rng);
      const double hx = width(rng), hy = width(rng), wx = lateral(rng), wy = lateral(rng);
      const Shape s = shape(rows, columns, hx, hy, typeCode, wx, wy);
      calls.push_back({runName(typeCode, run, s), s, randomPicture(rng, s.pixels(), 0, 1)});
    }
  }
  return calls;
}

// The oracle has no null pair, so missing lateral widths become 0.
vbxoracle::Call oracleCall(const Shape& s) {
  vbxoracle::Call call;
  call.typeCode = s.typeCode;
  call.rows = s.rows;
  call.columns = s.columns;
  for (int a = 0; a < 2; ++a) {
    call.widths[a] = s.widths[a];
    call.laterals[a] = s.noLaterals ? 0.0 : s.laterals[a];
  }
  return call;
}

class PictureDefinitionTest : public ::testing::TestWithParam<PictureCall> {};

TEST_P(PictureDefinitionTest, ComponentsAndFilterFollowTheDefinitions) {
  const PictureCall& c = GetParam();
  const vbxoracle::Call call = oracleCall(c.shape);
  const vbxoracle::Extents extents = vbxoracle::componentExtents(call);
  ASSERT_EQ(c.shape.kx(), extents.x);
  ASSERT_EQ(c.shape.ky(), extents.y);
  const std::vector<double> components = direct(c.picture, c.shape);
  EXPECT_EQ(vbxoracle::checkDirect(call, c.picture.data(), components.data()), "");
  // The filter's temporary vector lives until the whole check is evaluated, so the pointer into it
  // stays valid. The oracle works from the library's components, which keeps errors of the two
  // steps apart.
  EXPECT_EQ(vbxoracle::checkInverse(call, components.data(), filter(c.picture, c.shape).data()),
            "");
}

INSTANTIATE_TEST_SUITE_P(RandomCalls, PictureDefinitionTest, ::testing::ValuesIn(definitionCalls()),
                         callName);

// x is the column index and y the row index, on both roads: a picture that
// varies along the columns only has components that vary along x only.
TEST(PictureRoadsTest, ColumnsAreTheXAxis) {
  for (int typeCode : {0, 3}) {
    // Both axes have four components, 9 / 3 + 1 and 6 / 2 + 1, so exchanged axes would not show in
    // the size, only in the values.
    const Shape s = shape(7, 10, 3, 2, typeCode);  // Kx 4, Ky 4
    std::vector<double> picture(s.pixels());
    for (unsigned x = 0; x < s.columns; ++x)
      for (unsigned y = 0; y < s.rows; ++y) picture[x * s.rows + y] = x;
    const std::vector<double> c = direct(picture, s);
    ASSERT_EQ(c.size(), 16u);
    for (unsigned i = 0; i < 4; ++i) {
      for (unsigned j = 1; j < 4; ++j) EXPECT_NEAR(c[i * 4 + j], c[i * 4], 1e-12) << typeCode;
      if (i > 0) {
        // The end functions are one-sided: component 0 weighs columns 0, 1, 2 with 1, 2/3, 1/3 and
        // gives (2/3 + 2/3) / 2 = 2/3. The components along x are 2/3, 3, 6 and 8 1/3, so the
        // smallest step is 2 1/3, just above the 2 asked for.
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
  auto run = [&](double hx, double hy) {
    const double widths[] = {hx, hy};
    // Step 1 gives the most components, one per pixel, so buffers of 30 values fit whatever the
    // widths are. Larger steps leave a tail unwritten.
    GuardedOutput components(rows * columns), filtered(rows * columns), inverted(rows * columns);
    directPicture(picture.data(), rows, columns, widths, nullptr, 0, components.data());
    filterPicture(picture.data(), rows, columns, widths, nullptr, 0, filtered.data());
    inversePicture(inverted.data(), rows, columns, widths, nullptr, 0, components.data());
    EXPECT_TRUE(components.guardsIntact() && filtered.guardsIntact() && inverted.guardsIntact())
        << hx << ", " << hy;
    // Bits, so that the unwritten tail of the components (the canary, a NaN)
    // compares equal too.
    std::vector<std::uint64_t> bits;
    for (const GuardedOutput* out : {&components, &filtered, &inverted})
      for (double v : out->values()) {
        std::uint64_t b;
        // Copying the bytes is the defined way to read the bits of a double; a pointer cast would
        // break the aliasing rules.
        std::memcpy(&b, &v, sizeof b);
        bits.push_back(b);
      }
    return bits;
  };
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(run(0.5, 0.0), run(1, 1));
  EXPECT_EQ(run(-3, std::nan("")), run(1, 1));
  // 4294967295 is 2^32 - 1, the largest 32-bit step. A huge finite width and infinity must both
  // end there, and the next line shows the same for 2^32 itself, with the other axis keeping its
  // step 2.
  EXPECT_EQ(run(1e300, inf), run(4294967295.0, 4294967295.0));
  EXPECT_EQ(run(4294967296.0, 2), run(4294967295.0, 2));
}

// One row is a vector, not a picture: the general engine refuses it with an
// exception instead of reading a second axis that is not there.
TEST(PictureEngineRoadTest, OneRowIsRefused) {
  const std::vector<double> picture = {0.1, 0.2, 0.3, 0.4};
  const double widths[] = {2, 2};
  std::vector<double> output(8);
  // Only the common base class is asked for, so the engine is free to choose the exception. The
  // inverse below gets the picture in the place of components, as it should throw before their
  // values matter.
  EXPECT_THROW(directPicture(picture.data(), 1, 4, widths, nullptr, 3, output.data()),
               std::exception);
  EXPECT_THROW(filterPicture(picture.data(), 1, 4, widths, nullptr, 3, output.data()),
               std::exception);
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
  const Shape s = shape(13, 11, 2, 4, 3);
  const std::vector<double> picture = randomPicture(rng, s.pixels(), -100, 100);
  // Widths 2 and 4 make the axis degrees multiples of 1/2 and 1/4, so the products and the weight
  // sums are exact. Rounding then enters through the products with the samples and their sums,
  // which depend on the order of the terms.
  auto degree = [&](unsigned i, unsigned j, unsigned x, unsigned y) {
    return triangle(j, y, s.widths[1]) * (triangle(i, x, s.widths[0]) * 1.0);
  };
  std::vector<double> expected(std::size_t(s.kx()) * s.ky());
  for (unsigned i = 0; i < s.kx(); ++i)
    for (unsigned j = 0; j < s.ky(); ++j) {
      // All pixels are summed, also those of degree 0: they add a zero to both sums and change
      // neither, so no skip is needed to match the engine.
      double accumulator = 0, weightSum = 0;
      for (unsigned x = 0; x < s.columns; ++x)
        for (unsigned y = 0; y < s.rows; ++y) {
          const double d = degree(i, j, x, y);
          accumulator = accumulator + picture[x * s.rows + y] * d;
          weightSum = weightSum + d;
        }
      expected[i * s.ky() + j] = accumulator / weightSum;
    }
  EXPECT_EQ(direct(picture, s), expected);
  std::vector<double> filtered(s.pixels());
  for (unsigned x = 0; x < s.columns; ++x)
    for (unsigned y = 0; y < s.rows; ++y) {
      // Here i is the inner loop, although the cells are stored with j fastest; exchanging the
      // loops could change the last bits. There is no division, because the degrees at a pixel sum
      // to 1: at (1, 1) they are 0.375, 0.375, 0.125 and 0.125.
      double sum = 0;
      for (unsigned j = 0; j < s.ky(); ++j)
        for (unsigned i = 0; i < s.kx(); ++i)
          if (degree(i, j, x, y) != 0) sum = sum + degree(i, j, x, y) * expected[i * s.ky() + j];
      filtered[x * s.rows + y] = sum;
    }
  EXPECT_EQ(filter(picture, s), filtered);
}

}  // namespace
