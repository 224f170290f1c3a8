/*
 * Checks the vector entry points for the direct transform, the filter and the inverse, and the
 * objects that makeFTransform builds. Three wrappers, direct, filter and inverse, give their entry
 * point a guarded buffer, check its status and the guards, and return the values for comparison.
 * Inputs are either small examples worked by hand or VectorCall lists drawn from fixed seeds. The
 * parameterised tests tie the entry points to one another and to the oracle's definitions, while
 * the last group reads domains, widths, classes and ownership from the built objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "definition_oracle.h"
#include "ftransform.h"
#include "guarded_output.h"
#include "libftransform.h"
#include "matrix_helpers.h"

namespace {

using tesmo::countComponents;
using tesmo::directVector;
using tesmo::filterVector;
using tesmo::inverseVector;

// Tests fill this by position as {h, w, typeCode}, so the order of the fields matters.
struct Call {
  double h;
  double w;
  int typeCode;
};

// std::to_string can round h and w, so a failure message may not reproduce a drawn width exactly;
// the run number in the test's name identifies the case.
std::string describe(const Call& c, std::size_t n) {
  return "n " + std::to_string(n) + " h " + std::to_string(c.h) + " w " + std::to_string(c.w) +
         " type " + std::to_string(c.typeCode);
}

std::vector<double> direct(const std::vector<double>& f, const Call& c) {
  const unsigned n = static_cast<unsigned>(f.size());
  // directVector is not told the length of its output, so the buffer must be sized by
  // countComponents with the very same n, h, w and type code.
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

// The sample count n has to be passed separately because the components do not determine it: at
// width 2, three functions serve 5 samples, and 4 samples also need more than two nodes to reach
// the end at 3.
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

// At width 1 there is a node on every sample and each triangle has fallen to 0 at the neighbouring
// samples, so every weighted mean holds a single value.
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
  // Three samples span [0, 2], which gives nodes at 0, 0.5, 1, 1.5 and 2. The filter still returns
  // f, since each sample lies on a node of its own, where the neighbouring functions are 0.
  const std::vector<double> f = {4.5, -2.25, 8.0};
  EXPECT_EQ(direct(f, {0.5, 0, 3}), (std::vector<double>{4.5, 0.0, -2.25, 0.0, 8.0}));
  EXPECT_EQ(filter(f, {0.5, 0, 3}), f);
}

TEST(VectorEntryTest, ThreeFunctionExample) {
  const double a = 0.3, b = -1.7, c = 2.9, d = 5.1, e = 0.7;
  const std::vector<double> components = direct({a, b, c, d, e}, {2, 0, 3});
  // Nodes lie at 0, 2 and 4. Samples on a node weigh 1 and those halfway weigh 0.5, so the weights
  // add up to 1.5 at both ends and to 2 in the middle. The comparison is exact, so regrouping
  // these sums could change the last bit and fail the test.
  const double c0 = (a + 0.5 * b) / 1.5, c1 = (0.5 * b + c + 0.5 * d) / 2, c2 = (0.5 * d + e) / 1.5;
  EXPECT_EQ(components, (std::vector<double>{c0, c1, c2}));
  EXPECT_EQ(filter({a, b, c, d, e}, {2, 0, 3}),
            (std::vector<double>{c0, 0.5 * c0 + 0.5 * c1, c1, 0.5 * c1 + 0.5 * c2, c2}));
}

// A named vector call with its samples, drawn from a fixed seed.
struct VectorCall {
  std::string name;
  std::vector<double> f;
  Call c;
};

void PrintTo(const VectorCall& v, std::ostream* os) { *os << describe(v.c, v.f.size()); }

std::string callName(const testing::TestParamInfo<VectorCall>& info) { return info.param.name; }

// Type code and run number already make the name unique within a list, as GoogleTest requires, and
// it holds only letters and digits.
std::string runName(int typeCode, int run, std::size_t n) {
  return "Type" + std::to_string(typeCode) + "Run" + std::to_string(run) + "Samples" +
         std::to_string(n);
}

std::vector<VectorCall> standardCalls() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> width(0.3, 12.0);
  std::vector<VectorCall> calls;
  for (int run = 0; run < 100; ++run) {
    std::vector<double> f = randomSamples(rng, 1 + run % 40, -50, 50);
    // Every fourth run takes a whole width from 1 to 13, so that nodes fall on samples; the others
    // take any fraction.
    const double h = run % 4 == 0 ? std::round(width(rng)) + 1 : width(rng);
    // The length is read before f is moved into the list.
    const std::size_t n = f.size();
    calls.push_back({runName(3, run, n), std::move(f), {h, 0, 3}});
  }
  return calls;
}

class TypeCodeZeroIsThreeTest : public ::testing::TestWithParam<VectorCall> {};

// For vectors type code 0 is the standard algebra, bit for bit.
TEST_P(TypeCodeZeroIsThreeTest, BitForBit) {
  const std::vector<double>& f = GetParam().f;
  const double h = GetParam().c.h;
  // Both inverses below get these same components, so a difference there can come only from the
  // inverse.
  const std::vector<double> components = direct(f, {h, 0, 3});
  EXPECT_EQ(direct(f, {h, 0, 0}), components);
  EXPECT_EQ(filter(f, {h, 0, 0}), filter(f, {h, 0, 3}));
  EXPECT_EQ(inverse(components, f.size(), {h, 0, 0}), inverse(components, f.size(), {h, 0, 3}));
}

INSTANTIATE_TEST_SUITE_P(RandomCalls, TypeCodeZeroIsThreeTest, ::testing::ValuesIn(standardCalls()),
                         callName);

std::vector<VectorCall> inverseOfDirectCalls() {
  std::vector<VectorCall> calls;
  for (int typeCode = 0; typeCode <= 3; ++typeCode) {
    // Each type code has its own seed, so changing the draws for one leaves the cases of the
    // others as they were.
    std::mt19937 rng(100 + typeCode);
    std::uniform_real_distribution<double> width(0.3, 12.0), lateral(0.0, 6.0);
    for (int run = 0; run < 100; ++run) {
      // Types 1 and 2 need samples in [0, 1]; the other two get values from -9 to 9.
      const bool unit = typeCode == 1 || typeCode == 2;
      std::vector<double> f = randomSamples(rng, 1 + run % 45, unit ? 0 : -9, unit ? 1 : 9);
      const double h = run % 3 == 0 ? std::round(width(rng)) + 1 : width(rng);
      const double w = run % 5 == 0 ? 0.0 : lateral(rng);
      // Length 1 comes at runs 0, 45 and 90, where w is 0 as well, so types 1 and 2 lose these
      // three runs. The skip comes after the draws, so it does not shift the later cases.
      if (f.size() == 1 && unit && w == 0.0) continue;  // no basic function at all
      const std::size_t n = f.size();
      calls.push_back({runName(typeCode, run, n), std::move(f), {h, w, typeCode}});
    }
  }
  return calls;
}

class InverseOfDirectTest : public ::testing::TestWithParam<VectorCall> {};

// Feeding the components back through the inverse repeats the filter exactly.
TEST_P(InverseOfDirectTest, EqualsTheFilter) {
  const VectorCall& v = GetParam();
  EXPECT_EQ(inverse(direct(v.f, v.c), v.f.size(), v.c), filter(v.f, v.c));
}

INSTANTIATE_TEST_SUITE_P(RandomCalls, InverseOfDirectTest,
                         ::testing::ValuesIn(inverseOfDirectCalls()), callName);

// Components and filters of the standard algebra against the definitions,
// at any positive width.
std::vector<VectorCall> definitionCalls() {
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> width(0.25, 15.0);
  std::vector<VectorCall> calls;
  for (int run = 0; run < 400; ++run) {
    std::vector<double> f = randomSamples(rng, 1 + run % 70, -10, 10);
    // Lengths go from 1 to 70 and widths up to 16, so some widths exceed the whole span of the
    // samples.
    const double h = run % 6 == 0 ? std::round(width(rng)) + 1 : width(rng);
    const std::size_t n = f.size();
    calls.push_back({runName(3, run, n), std::move(f), {h, 0, 3}});
  }
  return calls;
}

class VectorDefinitionTest : public ::testing::TestWithParam<VectorCall> {};

TEST_P(VectorDefinitionTest, StandardAlgebraFollowsTheDefinitions) {
  const VectorCall& v = GetParam();
  const unsigned n = static_cast<unsigned>(v.f.size());
  vbxoracle::Call call;
  call.typeCode = v.c.typeCode;
  call.columns = n;
  call.widths[0] = v.c.h;
  // This must stop the test on a mismatch: the oracle gets bare pointers without lengths, and a
  // wrong count could make it read past the components.
  ASSERT_EQ(countComponents(n, v.c.h, 0, v.c.typeCode), vbxoracle::componentExtents(call).x);
  const std::vector<double> components = direct(v.f, v.c);
  EXPECT_EQ(vbxoracle::checkDirect(call, v.f.data(), components.data()), "");
  EXPECT_EQ(vbxoracle::checkInverse(call, components.data(), filter(v.f, v.c).data()), "");
}

INSTANTIATE_TEST_SUITE_P(RandomCalls, VectorDefinitionTest, ::testing::ValuesIn(definitionCalls()),
                         callName);

using tesmo::FTransform;
using tesmo::makeFTransform;

double domainEnd(const FTransform& t, unsigned axis) {
  return t.coverings[axis]->partition->getDomain().hi;
}

// Measures element 0 only. The tests that call this use widths that divide the domain (8 / 2, 6 /
// 2, 10 / 5), so no element is cut short.
double elementWidth(const FTransform& t, unsigned axis) {
  const tesmo::Interval e = t.coverings[axis]->partition->element(0);
  return e.hi - e.lo;
}

// The cast to a reference throws std::bad_cast for any other covering, so call this only on
// transforms of type 1 or 2.
double lateralWidth(const FTransform& t, unsigned axis) {
  return dynamic_cast<const tesmo::TrapezoidCovering&>(*t.coverings[axis]).lateralWidth;
}

TEST(MakeFTransformTest, OneRowOrOneColumnGivesOneCoveringFromTheFirstValues) {
  // The second values differ from the first so that a mix-up shows: with 5 and 7 the count would
  // be ceil(8 / 5) + 2 ceil(7 / 5) = 6, not 8.
  const double widths[] = {2, 5}, laterals[] = {3, 7};
  const std::vector<std::pair<unsigned, unsigned>> shapes = {{1, 9}, {9, 1}};
  for (const auto& shape : shapes) {
    const auto t = makeFTransform(shape.first, shape.second, widths, laterals, 1);
    ASSERT_EQ(t->dimension, 1u);
    EXPECT_EQ(domainEnd(*t, 0), 8.0);
    EXPECT_EQ(elementWidth(*t, 0), 2.0);
    EXPECT_EQ(lateralWidth(*t, 0), 3.0);
    // ceil(8 / 2) + 2 ceil(3 / 2)
    EXPECT_EQ(t->components.extents(), std::vector<unsigned>{8});
  }
  const auto single = makeFTransform(1, 1, widths, laterals, 3);
  ASSERT_EQ(single->dimension, 1u);
  EXPECT_EQ(single->components.extents(), std::vector<unsigned>{1});
}

TEST(MakeFTransformTest, PictureGetsColumnsFirstAndZeroLateralWidthsWhenAbsent) {
  const double widths[] = {2, 5};
  // With 11 rows and 7 columns, axis 0 ends at 6 and axis 1 at 10, so swapped axes would fail. The
  // counts are 6 / 2 = 3 and 10 / 5 = 2.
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

TEST(MakeFTransformTest, AbsentLateralWidthsOnOneAxisReadAsZero) {
  // A single double, not an array: with one axis, only the first width may be read.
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
  const FTransform& object = *standard;
  // typeid compares the exact dynamic class; a dynamic_cast to FTransform would also accept a
  // derived one.
  EXPECT_EQ(typeid(object), typeid(FTransform));
  EXPECT_EQ(standard.count(), 1u);
  EXPECT_EQ(standard->coverings[0].count(), 1u);  // the transform owns its coverings alone
}

// Unlike the vector entry points, which treat 0 as 3, the factory ends the process, and its error
// output must contain "false".
TEST(MakeFTransformDeathTest, RefusesTypeCodeZero) {
  const double widths[] = {2, 2};
  EXPECT_DEATH(makeFTransform(4, 5, widths, nullptr, 0), "false");
}

}  // namespace
