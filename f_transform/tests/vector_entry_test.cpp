/*
 * Drives the vector entry points and makeFTransform on small fixed and random calls. The helpers
 * direct, filter and inverse each run one call into a GuardedOutput, expect a zero return and
 * unharmed guards, and hand the values back as a vector. The tests compare those vectors with
 * results worked out by hand, with the triangle() formula, or with another entry point's answer.
 * The comparisons are exact, save the one with the weighted means, which allows for rounding.
 * Random tests seed their own generator, so a failing run repeats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "case_names.h"
#include "ftransform.h"
#include "guarded_output.h"
#include "libftransform.h"
#include "reference_formulas.h"
#include "matrix_helpers.h"

namespace {

using tesmo::countComponents;
using tesmo::directVector;
using tesmo::filterVector;
using tesmo::inverseVector;

// Tests fill this by position, so {2, 0, 3} means h 2, w 0 and type code 3; a new field in front
// or between would shift those lists.
struct Call {
  double h;
  double w;
  int typeCode;
};

std::string describe(const Call& c, std::size_t n) {
  return "n " + std::to_string(n) + " h " + std::to_string(c.h) + " w " + std::to_string(c.w) +
         " type " + std::to_string(c.typeCode);
}

std::vector<double> direct(const std::vector<double>& f, const Call& c) {
  const unsigned n = static_cast<unsigned>(f.size());
  // The buffer gets its length from countComponents with the same arguments, so comparing whole
  // vectors also checks that count.
  GuardedOutput out(static_cast<std::size_t>(countComponents(n, c.h, c.w, c.typeCode)));
  EXPECT_EQ(directVector(f.data(), n, c.h, c.w, c.typeCode, out.data()), 0);
  EXPECT_TRUE(out.guardsIntact()) << describe(c, n);
  return out.values();
}

std::vector<double> filter(const std::vector<double>& f, const Call& c) {
  GuardedOutput out(f.size());
  EXPECT_EQ(filterVector(f.data(), unsigned(f.size()), c.h, c.w, c.typeCode, out.data()), 0);
  EXPECT_TRUE(out.guardsIntact()) << describe(c, f.size());
  return out.values();
}

std::vector<double> inverse(const std::vector<double>& components, std::size_t n, const Call& c) {
  GuardedOutput out(n);
  EXPECT_EQ(inverseVector(out.data(), unsigned(n), c.h, c.w, c.typeCode, components.data()), 0);
  EXPECT_TRUE(out.guardsIntact()) << describe(c, n);
  return out.values();
}

std::vector<double> randomSamples(std::mt19937& rng, std::size_t n, double lo, double hi) {
  std::uniform_real_distribution<double> value(lo, hi);
  std::vector<double> f(n);
  for (double& v : f) v = value(rng);
  return f;
}

// Samples in [0, 1] suit every algebra.
const std::vector<double> kSamples = {0.25, 0.9, 0.1, 0.6, 0.6, 0.3, 1.0, 0.0, 0.45, 0.8, 0.2};

// With h = 1 each sample sits on a node and the neighbouring triangles are 0 there, so a component
// is one sample times 1 over 1, and exact equality holds.
TEST(VectorEntryTest, WidthOneReturnsTheSamples) {
  EXPECT_EQ(direct(kSamples, {1, 0, 3}), kSamples);
  EXPECT_EQ(filter(kSamples, {1, 0, 3}), kSamples);
}

TEST(VectorEntryTest, OneSampleIsItsOwnComponent) {
  EXPECT_EQ(direct({-3.5}, {2, 0, 3}), std::vector<double>{-3.5});
  EXPECT_EQ(filter({-3.5}, {2, 0, 3}), std::vector<double>{-3.5});
}

// Node distance 0.5: the functions centred between samples get no weight.
TEST(VectorEntryTest, HalfWidthWritesZeroBetweenSamples) {
  const std::vector<double> f = {4.5, -2.25, 8.0};
  EXPECT_EQ(direct(f, {0.5, 0, 3}), (std::vector<double>{4.5, 0.0, -2.25, 0.0, 8.0}));
  EXPECT_EQ(filter(f, {0.5, 0, 3}), f);
}

TEST(VectorEntryTest, ThreeFunctionExample) {
  // Five samples with h = 2 put nodes at 0, 2 and 4. Samples 1 and 3 lie halfway and count 0.5 to
  // both neighbours, so the weights sum to 1.5, 2 and 1.5. The terms stand in sample order because
  // the comparison is exact and another order may round differently.
  const double a = 0.3, b = -1.7, c = 2.9, d = 5.1, e = 0.7;
  const std::vector<double> components = direct({a, b, c, d, e}, {2, 0, 3});
  const double c0 = (a + 0.5 * b) / 1.5, c1 = (0.5 * b + c + 0.5 * d) / 2, c2 = (0.5 * d + e) / 1.5;
  EXPECT_EQ(components, (std::vector<double>{c0, c1, c2}));
  EXPECT_EQ(filter({a, b, c, d, e}, {2, 0, 3}),
            (std::vector<double>{c0, 0.5 * c0 + 0.5 * c1, c1, 0.5 * c1 + 0.5 * c2, c2}));
}

// For vectors type code 0 is the standard algebra, bit for bit.
TEST(VectorEntryTest, TypeCodeZeroIsThree) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> width(0.3, 12.0);
  for (int run = 0; run < 100; ++run) {
    const std::vector<double> f = randomSamples(rng, 1 + run % 40, -50, 50);
    // Every fourth run uses a whole width from 1 to 13, which puts the nodes on whole positions.
    // The + 1 keeps a draw below 0.5, which rounds to 0, from giving width 0.
    const double h = run % 4 == 0 ? std::round(width(rng)) + 1 : width(rng);
    const std::vector<double> components = direct(f, {h, 0, 3});
    EXPECT_EQ(direct(f, {h, 0, 0}), components);
    EXPECT_EQ(filter(f, {h, 0, 0}), filter(f, {h, 0, 3}));
    EXPECT_EQ(inverse(components, f.size(), {h, 0, 0}), inverse(components, f.size(), {h, 0, 3}));
  }
}

class InverseOfDirectTest : public ::testing::TestWithParam<int> {};

// Feeding the components back through the inverse repeats the filter exactly.
TEST_P(InverseOfDirectTest, EqualsTheFilter) {
  const int typeCode = GetParam();
  std::mt19937 rng(100 + typeCode);
  std::uniform_real_distribution<double> width(0.3, 12.0), lateral(0.0, 6.0);
  for (int run = 0; run < 100; ++run) {
    const bool unit = typeCode == 1 || typeCode == 2;
    const std::vector<double> f = randomSamples(rng, 1 + run % 45, unit ? 0 : -9, unit ? 1 : 9);
    const Call c{run % 3 == 0 ? std::round(width(rng)) + 1 : width(rng),
                 run % 5 == 0 ? 0.0 : lateral(rng), typeCode};
    // Codes 1 and 2 count ceil((n - 1) / h) + 2 * ceil(w / h) functions, which is 0 + 0 here; a w
    // above 0 gives at least 2.
    if (f.size() == 1 && unit && c.w == 0.0) continue;  // no basic function at all
    EXPECT_EQ(inverse(direct(f, c), f.size(), c), filter(f, c)) << describe(c, f.size());
  }
}

INSTANTIATE_TEST_SUITE_P(TypeCodes, InverseOfDirectTest, ::testing::Values(0, 1, 2, 3),
                         case_names::typeCode);

// Components are the means of the samples weighted by the triangles; the
// filter sums the components weighted by the same triangles.
TEST(VectorEntryTest, StandardAlgebraMatchesTheWeightedMeans) {
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> width(0.25, 15.0);
  for (int run = 0; run < 400; ++run) {
    const int n = 1 + run % 70;
    const std::vector<double> f = randomSamples(rng, n, -10, 10);
    const double h = run % 6 == 0 ? std::round(width(rng)) + 1 : width(rng);
    // The count is worked out here rather than asked of the library: 70 samples at h = 15 give
    // ceil(4.6) + 1 = 6.
    const int count = static_cast<int>(std::ceil((n - 1) / h)) + 1;
    std::vector<double> expected(count, 0.0);
    for (int k = 0; k < count; ++k) {
      double weighted = 0, weights = 0;
      for (int i = 0; i < n; ++i) {
        weighted += triangle(k, i, h) * f[i];
        weights += triangle(k, i, h);
      }
      // For h below 1 a triangle may cover no sample; its mean would be 0 / 0, so the expected
      // component stays 0.
      if (weights > 0) expected[k] = weighted / weights;
    }
    const Call c{h, 0, 3};
    const std::vector<double> components = direct(f, c), filtered = filter(f, c);
    ASSERT_EQ(components.size(), expected.size()) << describe(c, n);
    for (int k = 0; k < count; ++k)
      ASSERT_NEAR(components[k], expected[k], 1e-12 * 10) << describe(c, n) << " k " << k;
    // Summing over expected, not over the library's components, keeps the filter check independent
    // of directVector.
    for (int i = 0; i < n; ++i) {
      double s = 0;
      for (int k = 0; k < count; ++k) s += triangle(k, i, h) * expected[k];
      ASSERT_NEAR(filtered[i], s, 1e-12 * 10) << describe(c, n) << " i " << i;
    }
  }
}

using tesmo::FTransform;
using tesmo::makeFTransform;

double domainEnd(const FTransform& t, unsigned axis) {
  return t.coverings[axis]->partition->getDomain().hi;
}

double elementWidth(const FTransform& t, unsigned axis) {
  const tesmo::Interval e = t.coverings[axis]->partition->element(0);
  return e.hi - e.lo;
}

// The cast is to a reference, so a covering of another kind throws std::bad_cast; the tests call
// this for type codes 1 and 2.
double lateralWidth(const FTransform& t, unsigned axis) {
  return dynamic_cast<const tesmo::TrapezoidCovering&>(*t.coverings[axis]).lateralWidth;
}

// The second entries, 5 and 7, must be ignored: a shape with one row or one column has to show 2
// and 3. With nine samples the domain ends at 8, the last index.
TEST(MakeFTransformTest, OneRowOrOneColumnGivesOneCoveringFromTheFirstValues) {
  const double widths[] = {2, 5}, laterals[] = {3, 7};
  const std::vector<std::pair<unsigned, unsigned>> shapes = {{1, 9}, {9, 1}};
  for (const auto& shape : shapes) {
    const auto t = makeFTransform(shape.first, shape.second, widths, laterals, 1);
    ASSERT_EQ(t->dimension, 1u);
    EXPECT_EQ(domainEnd(*t, 0), 8.0);
    EXPECT_EQ(elementWidth(*t, 0), 2.0);
    EXPECT_EQ(lateralWidth(*t, 0), 3.0);
    EXPECT_EQ(t->components.extents(),
              std::vector<unsigned>{unsigned(countComponents(9, 2, 3, 1))});
  }
  const auto single = makeFTransform(1, 1, widths, laterals, 3);
  ASSERT_EQ(single->dimension, 1u);
  EXPECT_EQ(single->components.extents(), std::vector<unsigned>{1});
}

// Eleven rows of seven columns: axis 0 runs over the columns to 6, axis 1 over the rows to 10.
// With zero lateral widths code 2 has as many functions as elements, 6 / 2 = 3 and 10 / 5 = 2.
TEST(MakeFTransformTest, PictureGetsColumnsFirstAndZeroLateralWidthsWhenAbsent) {
  const double widths[] = {2, 5};
  const auto t = makeFTransform(11, 7, widths, nullptr, 2);
  ASSERT_EQ(t->dimension, 2u);
  EXPECT_EQ(domainEnd(*t, 0), 6.0);
  EXPECT_EQ(domainEnd(*t, 1), 10.0);
  EXPECT_EQ(elementWidth(*t, 0), 2.0);
  EXPECT_EQ(elementWidth(*t, 1), 5.0);
  EXPECT_EQ(lateralWidth(*t, 0), 0.0);
  EXPECT_EQ(lateralWidth(*t, 1), 0.0);
  EXPECT_EQ(t->components.extents(), (std::vector<unsigned>{3, 2}));
}

// Only one double stands behind &width, so a call with one axis may read no second entry.
TEST(MakeFTransformTest, AbsentLateralWidthsOnOneAxisReadAsZero) {
  const double width = 2;
  const auto t = makeFTransform(1, 9, &width, nullptr, 1);
  EXPECT_EQ(lateralWidth(*t, 0), 0.0);
}

TEST(MakeFTransformTest, TypeCodeChoosesTheAlgebra) {
  const double widths[] = {2, 2}, laterals[] = {1, 1};
  EXPECT_NE(dynamic_cast<tesmo::FTransformLukLower*>(makeFTransform(4, 5, widths, laterals, 1).get()),
            nullptr);
  EXPECT_NE(dynamic_cast<tesmo::FTransformLukUpper*>(makeFTransform(4, 5, widths, laterals, 2).get()),
            nullptr);
  const auto standard = makeFTransform(4, 5, widths, laterals, 3);
  // typeid through the reference names the object's own class, so a derived transform would fail
  // here where dynamic_cast would accept it.
  const FTransform& object = *standard;
  EXPECT_EQ(typeid(object), typeid(FTransform));
  EXPECT_EQ(standard.count(), 1u);
  EXPECT_EQ(standard->coverings[0].count(), 1u);  // the transform owns its coverings alone
}

// The call must end a child process with a message containing "false". The vector functions accept
// code 0, but makeFTransform does not.
TEST(MakeFTransformDeathTest, RefusesTypeCodeZero) {
  const double widths[] = {2, 2};
  EXPECT_DEATH(makeFTransform(4, 5, widths, nullptr, 0), "false");
}

}  // namespace
