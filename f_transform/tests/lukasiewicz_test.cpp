/*
 * Tests the Lukasiewicz algebra at three levels: the two scalar operations, the transform classes
 * built straight on coverings, and the vector entry points held against the definition oracle. A
 * component test drives a transform by hand in the order reset, addPoint for the samples,
 * computeComponents, and then reads the cells. An inverse test fills the cells itself and asks for
 * the value at a point. Type code 1 is the lower transform and 2 the upper one; the typed tests
 * run each rule on both classes, whose starting values and operations mirror each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "case_names.h"
#include "definition_oracle.h"
#include "ftransform.h"
#include "guarded_output.h"
#include "libftransform.h"
#include "matrix_helpers.h"

namespace {

using refptr::CountedPtr;
using tesmo::ComponentCell;
using tesmo::FTransform;
using tesmo::FTransformLukLower;
using tesmo::FTransformLukUpper;
using tesmo::FuzzyCovering;
using tesmo::lukasiewiczResiduum;
using tesmo::lukasiewiczTNorm;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Covers the positions 0 .. length - 1 with nodes h apart: length 5 gives five functions for h = 1
// and three for h = 2. The returned pointer owns the covering, so it can be handed to a transform
// as a temporary.
CountedPtr<FuzzyCovering> triangles(unsigned length, double h) {
  return CountedPtr<FuzzyCovering>(tesmo::makeCovering(length, h, 0.0, 3));
}

// The expected results are compared exactly. The numeric inputs are multiples of 1/4, so their
// sums and differences carry no rounding.
struct OperationCase {
  double a, b, tNorm, residuum;
};

void PrintTo(const OperationCase& c, std::ostream* os) {
  *os << "a " << case_names::number(c.a) << ", b " << case_names::number(c.b);
}

class LukasiewiczOperationsTest : public ::testing::TestWithParam<OperationCase> {};

TEST_P(LukasiewiczOperationsTest, TNormAndResiduum) {
  const OperationCase& c = GetParam();
  EXPECT_EQ(lukasiewiczTNorm(c.a, c.b), c.tNorm);
  EXPECT_EQ(lukasiewiczResiduum(c.a, c.b), c.residuum);
}

// First row by hand: the t-norm is 0.75 + 0.5 - 1 = 0.25 and the residuum 1 - 0.75 + 0.5 = 0.75.
// The NaN rows expect the clamping bounds 0 and 1, so the clamp has to yield its bound when a
// comparison with NaN fails; NaNSampleChangesNothing rests on this.
INSTANTIATE_TEST_SUITE_P(
    Values, LukasiewiczOperationsTest,
    ::testing::Values(OperationCase{0.75, 0.5, 0.25, 0.75}, OperationCase{0.25, 0.5, 0.0, 1.0},
                      OperationCase{0.5, 0.75, 0.25, 1.0}, OperationCase{1.0, 0.25, 0.25, 0.25},
                      OperationCase{0.0, 0.25, 0.0, 1.0},
                      // Clamped on one side only: values outside [0, 1] pass the other.
                      OperationCase{1.0, 1.5, 1.5, 1.0}, OperationCase{0.5, -0.75, 0.0, -0.25},
                      OperationCase{kNaN, 0.5, 0.0, 1.0}, OperationCase{0.5, kNaN, 0.0, 1.0}),
    [](const ::testing::TestParamInfo<OperationCase>& info) {
      // Both operands go into the name because a alone repeats (0.5 stands in three rows) and
      // names within a suite must be unique.
      return "A" + case_names::numberName(info.param.a) + "_B" +
             case_names::numberName(info.param.b);
    });

// Both Lukasiewicz classes, for the rules they share and those they mirror.
template <class T>
class LukasiewiczTransformTest : public ::testing::Test {
 protected:
  // The tests reach this and start through this->, since the fixture is a base class that depends
  // on the type parameter.
  static constexpr bool lower = std::is_same<T, FTransformLukLower>::value;
  // The starting value of a component: 1 (lower, minima) or 0 (upper, maxima).
  static constexpr double start = lower ? 1.0 : 0.0;
};

using LukasiewiczClasses = ::testing::Types<FTransformLukLower, FTransformLukUpper>;
// GoogleTest calls GetName for the suffix of each typed suite; without it the two classes would
// show up as 0 and 1.
class ClassNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return std::is_same<T, FTransformLukLower>::value ? "Lower" : "Upper";
  }
};
TYPED_TEST_SUITE(LukasiewiczTransformTest, LukasiewiczClasses, ClassNames);

// Triangles of node distance 4 give 0.75 at x = 1 and 0.5 at x = 2 for
// function 0; the two-axis degree is their t-norm.
TYPED_TEST(LukasiewiczTransformTest, DegreeIsTheTNormOfTheAxisDegrees) {
  // One covering per axis. index has an entry per axis, while point has one more: the positions
  // first, then the sample, which plays no part in the degree. The sums are 0.75 + 0.75 - 1 = 0.5
  // at (1, 1) and 0.5 + 0.5 - 1 = 0 at (2, 2).
  TypeParam t({triangles(9, 4), triangles(9, 4)});
  t.index = {0, 0};
  t.point = {1, 1, 0};
  EXPECT_EQ(t.membershipDegree(), 0.5);
  t.point = {2, 2, 0};
  EXPECT_EQ(t.membershipDegree(), 0.0);
  TypeParam one({triangles(9, 4)});
  one.index = {0};
  one.point = {1, 0};
  EXPECT_EQ(one.membershipDegree(), 0.75);
}

TYPED_TEST(LukasiewiczTransformTest, ResetGivesTheStartingValues) {
  TypeParam t({triangles(5, 1)});
  t.components.element({2}).value = 0.5;
  t.components.element({2}).computed = true;
  t.reset();
  for (int k = 0; k < 5; ++k) {
    const ComponentCell& cell = t.components.element({k});
    EXPECT_EQ(cell.accumulator, this->start);
    EXPECT_EQ(cell.weightSum, this->start);
    EXPECT_FALSE(cell.computed);
  }
  // The old value outlives the reset; only the cleared computed flag tells that it is stale.
  EXPECT_EQ(t.components.element({2}).value, 0.5);
}

// Node distance 1 over 0..4: the point at 0 reaches only function 0, with
// degree 1, and functions 2 to 4 are never reached.
TYPED_TEST(LukasiewiczTransformTest, DegreeOneTakesTheValueAndUnreachedKeepTheStart) {
  // Function 1 is not checked: its foot lies at 0, so its degree there is 0. The unreached
  // functions must still come out as computed, holding the start.
  TypeParam t({triangles(5, 1)});
  t.reset();
  t.addPoint({0, 0.25});
  t.computeComponents();
  EXPECT_EQ(t.components.element({0}).value, 0.25);
  for (int k = 2; k < 5; ++k) {
    EXPECT_EQ(t.components.element({k}).value, this->start) << k;
    EXPECT_TRUE(t.components.element({k}).computed) << k;
  }
}

// The point at 2 visits function 1 with degree 0 and function 2 with degree 1.
TYPED_TEST(LukasiewiczTransformTest, ZeroDegreeVisitMattersOnlyOutsideTheUnitInterval) {
  // Degree 0 gives the lower class min(1, 1 + v) and the upper one max(0, v - 1). For v in [0, 1]
  // these are 1 and 0, the starting values, so the visit leaves no trace.
  for (double v : {0.0, 0.625, 1.0}) {
    TypeParam t({triangles(5, 1)});
    t.reset();
    t.addPoint({2, v});
    t.computeComponents();
    EXPECT_EQ(t.components.element({1}).value, this->start) << v;
    EXPECT_EQ(t.components.element({2}).value, v);
  }
  TypeParam t({triangles(5, 1)});
  t.reset();
  // Outside the unit interval the clamp no longer hides the visit: 1 - 0.25 = 0.75 for lower, 0 +
  // 1.5 - 1 = 0.5 for upper.
  t.addPoint({2, this->lower ? -0.25 : 1.5});
  t.computeComponents();
  EXPECT_EQ(t.components.element({1}).value, this->lower ? 0.75 : 0.5);
}

// The residuum of a NaN sample is 1 and its t-norm 0, exactly the starting values, so neither the
// minimum nor the maximum moves.
TYPED_TEST(LukasiewiczTransformTest, NaNSampleChangesNothing) {
  TypeParam t({triangles(5, 2)});
  t.reset();
  for (int i = 0; i < 5; ++i) t.addPoint({double(i), kNaN});
  t.computeComponents();
  for (auto it = t.components.begin(); it != t.components.end(); ++it)
    EXPECT_EQ((*it).value, this->start);
}

TYPED_TEST(LukasiewiczTransformTest, KeepsTheExtremeOfTheReachingPoints) {
  TypeParam t({triangles(5, 1)});
  t.reset();
  // All three samples meet function 0 at its node with degree 1 and so enter unchanged. The least
  // stands in the middle, so keeping just the first or the last sample would fail for lower.
  for (double v : {0.5, 0.25, 0.75}) t.addPoint({0, v});
  t.computeComponents();
  EXPECT_EQ(t.components.element({0}).value, this->lower ? 0.25 : 0.75);
}

// Components written directly, without a reset, as the inverse entry points do.
void writeComponents(FTransform& t, const std::vector<double>& values) {
  // values must hold an entry for each cell, in the iteration order of the components; the length
  // is not checked.
  std::size_t k = 0;
  for (auto it = t.components.begin(); it != t.components.end(); ++it) {
    (*it).value = values[k++];
    (*it).computed = true;
  }
}

// At x = 1 (node distance 1) function 0 has degree 0 and function 1 degree 1.
TYPED_TEST(LukasiewiczTransformTest, OneAxisInverseAtANode) {
  TypeParam t({triangles(5, 1)});
  writeComponents(t, {0.75, 0.25, 0.5, 0.375, 0.125});
  // Lower takes max(T(0, 0.75) = 0, T(1, 0.25) = 0.25), upper min(R(0, 0.75) = 1, R(1, 0.25) =
  // 0.25); both give the component of the node.
  EXPECT_EQ(t.inverse({1, 0}), 0.25);
  EXPECT_EQ(t.inverse({0, 0}), 0.75);
}

// At (1, 1) with node distance 2 every axis degree is 0.5, so every visited
// two-axis degree is the t-norm 0.
TYPED_TEST(LukasiewiczTransformTest, InverseWhereAllVisitedDegreesAreZero) {
  TypeParam t({triangles(5, 2), triangles(5, 2)});
  // Three functions per axis make nine cells. Even the component 1.0 cannot show through at degree
  // 0: T(0, 1) = 0 and R(0, 1) = 1.
  writeComponents(t, {0.9, 0.0, 1.0, 0.3, 0.6, 0.2, 0.5, 0.7, 0.4});
  EXPECT_EQ(t.inverse({1, 1, 0}), this->lower ? 0.0 : 1.0);
}

// The vector entry points against the definitions, on random calls drawn
// from a fixed seed: samples in [0, 1], fractional and whole element widths,
// lateral widths below, equal to and above them.
struct VectorCall {
  std::string name;
  std::vector<double> samples;
  double h, w;
  int typeCode;
};

void PrintTo(const VectorCall& c, std::ostream* os) {
  *os << c.samples.size() << " samples, h " << case_names::number(c.h) << ", w "
      << case_names::number(c.w) << ", type " << c.typeCode;
}

// The draws share one generator, so adding, dropping or reordering a draw changes all later calls.
// Runs divisible by 7 take w = h and skip the lateral draw. Adding the type code to the seed gives
// the two algebras different data.
std::vector<VectorCall> randomVectorCalls(int typeCode) {
  std::mt19937 rng(20240611 + typeCode);
  std::uniform_real_distribution<double> unit(0.0, 1.0), width(0.4, 9.0), lateral(0.05, 10.0);
  std::uniform_int_distribution<int> size(1, 60);
  std::vector<VectorCall> calls;
  for (int run = 0; run < 300; ++run) {
    std::vector<double> f(size(rng));
    for (double& v : f) v = unit(rng);
    const double h = run % 5 == 0 ? std::round(width(rng)) : width(rng);
    const double w = run % 7 == 0 ? h : lateral(rng);
    // Built before the push_back, which moves the samples out of f.
    const std::string name = std::string(typeCode == 1 ? "Lower" : "Upper") + "Run" +
                             std::to_string(run) + "Samples" + std::to_string(f.size());
    calls.push_back({name, std::move(f), h, w, typeCode});
  }
  return calls;
}

class LukasiewiczDefinitionTest : public ::testing::TestWithParam<VectorCall> {};

TEST_P(LukasiewiczDefinitionTest, VectorEntryPointsFollowTheDefinitions) {
  const VectorCall& c = GetParam();
  const unsigned n = static_cast<unsigned>(c.samples.size());
  // A vector uses axis 0 only; the other fields keep the defaults of Call.
  vbxoracle::Call call;
  call.typeCode = c.typeCode;
  call.columns = n;
  call.widths[0] = c.h;
  call.laterals[0] = c.w;
  const long long count = vbxoracle::componentExtents(call).x;
  // A wrong count must stop the test here, because count sizes the output buffer below.
  ASSERT_EQ(tesmo::countComponents(n, c.h, c.w, c.typeCode), count);

  GuardedOutput components(static_cast<std::size_t>(count)), filtered(n);
  tesmo::directVector(c.samples.data(), n, c.h, c.w, c.typeCode, components.data());
  tesmo::filterVector(c.samples.data(), n, c.h, c.w, c.typeCode, filtered.data());
  ASSERT_EQ(components.damage(), "");
  ASSERT_EQ(filtered.damage(), "");
  EXPECT_EQ(vbxoracle::checkDirect(call, c.samples.data(), components.data()), "");
  // The filter is checked as the inverse of the components the library itself returned, so
  // rounding in them is not charged to the filter.
  EXPECT_EQ(vbxoracle::checkInverse(call, components.data(), filtered.data()), "");
}

std::vector<VectorCall> bothAlgebras() {
  std::vector<VectorCall> calls = randomVectorCalls(1);
  // The temporary vector lives until the loop ends, so its calls can be moved out.
  for (VectorCall& c : randomVectorCalls(2)) calls.push_back(std::move(c));
  return calls;
}

INSTANTIATE_TEST_SUITE_P(RandomCalls, LukasiewiczDefinitionTest, ::testing::ValuesIn(bothAlgebras()),
                         [](const ::testing::TestParamInfo<VectorCall>& info) {
                           return info.param.name;
                         });

}  // namespace
