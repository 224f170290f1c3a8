/*
 * Checks the fuzzy transform on inputs small enough to work out by hand. A point holds one
 * position per axis followed by the sample value; addPoint walks the basic functions covering it
 * and adds degree times value to a cell's accumulator and the degree to its weightSum.
 * computeComponents then turns these sums into weighted means, which inverse blends back with the
 * same degrees. The calls therefore run in the order reset, addPoint for the samples,
 * computeComponents, inverse. The remaining tests cover points of wrong length, shared ownership
 * of the coverings and the assertions of the constructor.
 */
#include "ftransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "case_names.h"
#include "matrix_helpers.h"

namespace {

using refptr::CountedPtr;
using tesmo::ComponentCell;
using tesmo::FTransform;
using tesmo::FuzzyCovering;

// Triangular basic functions (type code 3, no lateral width) over the positions 0 to length - 1,
// with nodes h apart. The CountedPtr takes over the raw pointer from makeCovering.
CountedPtr<FuzzyCovering> triangles(unsigned length, double h) {
  return CountedPtr<FuzzyCovering>(tesmo::makeCovering(length, h, 0.0, 3));
}

// Records every visit of the walk as (multi-index, degree).
class RecordingTransform : public FTransform {
 public:
  using FTransform::FTransform;
  struct Visit {
    std::vector<int> index;
    double degree;
  };
  // The index is copied at each visit because the walk goes on changing the same member. Calling
  // the base afterwards keeps the cells filled, so a test can check visits and accumulators
  // together.
  void accumulate(double degree) override {
    visits.push_back({index, degree});
    FTransform::accumulate(degree);
  }
  std::vector<Visit> visits;
};

// Entry v of functions and entry v of degrees describe the same visit, in walk order.
struct WalkCase {
  double x;
  std::vector<int> functions;
  std::vector<double> degrees;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << "x " << case_names::number(c.x); }

class ThreeFunctionWalkTest : public ::testing::TestWithParam<WalkCase> {};

// Triangles over the positions 0 to 4 with node distance 2: nodes 0, 2, 4.
// The first function of an axis is visited even with degree 0; the walk stops
// at the first zero degree after it or at the end of the covering.
TEST_P(ThreeFunctionWalkTest, VisitsTheCoveringFunctions) {
  RecordingTransform t({triangles(5, 2)});
  t.reset();
  t.addPoint({GetParam().x, 1.0});
  // A fatal check, because the loop indexes the expected lists by the recorded visits and would
  // run past their end if there were more visits.
  ASSERT_EQ(t.visits.size(), GetParam().functions.size());
  for (std::size_t v = 0; v < t.visits.size(); ++v) {
    EXPECT_EQ(t.visits[v].index, std::vector<int>{GetParam().functions[v]});
    EXPECT_EQ(t.visits[v].degree, GetParam().degrees[v]);
  }
  EXPECT_TRUE(t.iterationDone);
}

// For x = 2 the walk starts at function 0 with degree 0, goes on to function 1 with degree 1 and
// stops before function 2, whose degree is 0. For x = 1 the functions at nodes 0 and 2 are both 1
// away, half the node distance, so each gets 0.5.
INSTANTIATE_TEST_SUITE_P(
    Positions, ThreeFunctionWalkTest,
    ::testing::Values(WalkCase{0, {0}, {1.0}}, WalkCase{1, {0, 1}, {0.5, 0.5}},
                      WalkCase{2, {0, 1}, {0.0, 1.0}}, WalkCase{3, {1, 2}, {0.5, 0.5}},
                      WalkCase{4, {1, 2}, {0.0, 1.0}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) {
      return "X" + case_names::numberName(info.param.x);
    });

class ThreeFunctionExampleTest : public ::testing::Test {
 protected:
  // The components are computed only after the last sample, since each mean needs the full sums of
  // its cell.
  void SetUp() override {
    t.reset();
    for (int i = 0; i < 5; ++i) t.addPoint({double(i), samples[i]});
    t.computeComponents();
  }
  // Reads the stored value directly, without the check of the computed flag that componentValue()
  // makes. The reset test depends on this difference.
  double value(int k) { return t.components.element({k}).value; }

  const double a = 0.3, b = -1.7, c = 2.9, d = 5.1, e = 0.7;
  // Members are initialised in declaration order, so the five named samples have to stand before
  // this array.
  const double samples[5] = {a, b, c, d, e};
  FTransform t{{triangles(5, 2)}};
};

TEST_F(ThreeFunctionExampleTest, ComponentsAreWeightedMeans) {
  // Function 0 gets a with degree 1 and b with 0.5, so its weight is 1.5; c reaches it with degree
  // 0 and adds nothing. The weights are exact in binary, which allows comparison without a
  // tolerance.
  EXPECT_EQ(value(0), (a + 0.5 * b) / 1.5);
  EXPECT_EQ(value(1), (0.5 * b + c + 0.5 * d) / 2);
  EXPECT_EQ(value(2), (0.5 * d + e) / 1.5);
  EXPECT_EQ(t.components.element({0}).weightSum, 1.5);
  EXPECT_EQ(t.components.element({1}).weightSum, 2.0);
}

TEST_F(ThreeFunctionExampleTest, InverseIsTheSumOfWeightedComponents) {
  EXPECT_EQ(t.inverse({0, 0}), value(0));
  // Position 1 lies halfway between nodes 0 and 2, so both components count half. On a node a
  // single component remains.
  EXPECT_EQ(t.inverse({1, 0}), 0.5 * value(0) + 0.5 * value(1));
  EXPECT_EQ(t.inverse({2, 0}), value(1));
  EXPECT_EQ(t.inverse({3, 0}), 0.5 * value(1) + 0.5 * value(2));
  EXPECT_EQ(t.inverse({4, 0}), value(2));
}

TEST_F(ThreeFunctionExampleTest, InverseIgnoresTheSampleValue) {
  EXPECT_EQ(t.inverse({1, 1e300}), t.inverse({1, -7}));
  // A point without the sample slot is accepted by inverse, whereas addPoint rejects that length.
  EXPECT_EQ(t.inverse({1}), t.inverse({1, 0}));
}

TEST_F(ThreeFunctionExampleTest, ResetMakesComponentsReadTheDefaultAgain) {
  const double old = value(1);
  t.reset();
  t.index = {1};
  EXPECT_EQ(t.componentValue(), 0.0);
  // reset clears the sums but leaves the old value in the cell. That stale number is harmless only
  // as long as readers go through componentValue(), which returns 0 for a cell not computed.
  EXPECT_EQ(value(1), old);
  EXPECT_EQ(t.components.element({1}).accumulator, 0.0);
  EXPECT_EQ(t.inverse({2, 0}), 0.0);
}

// Node distance 0.5 over the positions 0, 1, 2: five functions, those centred
// at 0.5 and 1.5 are visited only with degree 0.
TEST(FTransformTest, FunctionsWithOnlyZeroDegreesStayNotComputed) {
  FTransform t({triangles(3, 0.5)});
  t.reset();
  const double samples[] = {4.5, -2.25, 8.0};
  // Position 1 is node 2 of this covering: the walk visits function 1 with degree 0 and then
  // function 2 with degree 1. Function 1 ends with weight sum 0, where a mean would be 0 / 0.
  for (int i = 0; i < 3; ++i) t.addPoint({double(i), samples[i]});
  t.computeComponents();
  const bool computed[] = {true, false, true, false, true};
  const double values[] = {4.5, 0.0, -2.25, 0.0, 8.0};
  for (int k = 0; k < 5; ++k) {
    const ComponentCell& cell = t.components.element({k});
    EXPECT_EQ(cell.computed, computed[k]) << k;
    EXPECT_EQ(cell.value, values[k]) << k;
    t.index = {k};
    EXPECT_EQ(t.componentValue(), values[k]) << k;
  }
  // A value left in a cell that is not computed is never read.
  t.components.element({1}).value = 99.0;
  t.index = {1};
  EXPECT_EQ(t.componentValue(), 0.0);
}

TEST(FTransformTest, NoPointsGiveZeroEverywhere) {
  FTransform t({triangles(7, 2)});
  t.reset();
  t.computeComponents();
  for (auto it = t.components.begin(); it != t.components.end(); ++it) {
    EXPECT_FALSE((*it).computed);
    EXPECT_EQ((*it).value, 0.0);
  }
  for (double x = 0; x <= 6; x += 0.5) EXPECT_EQ(t.inverse({x, 0}), 0.0);
}

TEST(FTransformTest, NonFiniteSampleSpoilsEveryVisitedCell) {
  for (double bad : {std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
    FTransform t({triangles(5, 2)});
    t.reset();
    t.addPoint({2, bad});  // visits function 0 with degree 0, function 1 with 1
    EXPECT_TRUE(std::isnan(t.components.element({0}).accumulator)) << bad;  // 0 x inf
    // Function 1 is visited with degree 1, so infinity stays infinite and NaN stays NaN.
    EXPECT_EQ(std::isnan(bad), std::isnan(t.components.element({1}).accumulator));
    EXPECT_FALSE(std::isfinite(t.components.element({1}).accumulator));
    // The walk stops at the zero degree of function 2 without accumulating, so this cell stays
    // unspoiled.
    EXPECT_EQ(t.components.element({2}).accumulator, 0.0);
  }
}

// Degrees 0.5 / 0.5 along x (node distance 2 at x = 1) and 0.75 / 0.25 along
// y (node distance 4 at y = 1): four cells, axis 0 fastest, product degrees.
TEST(FTransformTest, PicturePointReachesAllCombinations) {
  RecordingTransform t({triangles(5, 2), triangles(9, 4)});
  t.reset();
  t.addPoint({1, 1, 8.0});
  const std::vector<std::vector<int>> cells = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  const double degrees[] = {0.375, 0.375, 0.125, 0.125};
  ASSERT_EQ(t.visits.size(), 4u);
  for (int v = 0; v < 4; ++v) {
    EXPECT_EQ(t.visits[v].index, cells[v]);
    EXPECT_EQ(t.visits[v].degree, degrees[v]);
    // The four degrees add up to 1, so the sample 8 is split into 3, 3, 1 and 1 without loss.
    EXPECT_EQ(t.components.element(cells[v]).accumulator, 8.0 * degrees[v]);
  }
  EXPECT_EQ(t.components.extents(), (std::vector<unsigned>{3, 3}));
}

class BadPointLengthTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(BadPointLengthTest, ThrowsAndChangesNothing) {
  FTransform t({triangles(5, 2)});
  t.reset();
  // A valid point first puts nonzero sums into the cells, so an unwanted reset or a partial update
  // by the rejected point would show.
  t.addPoint({1, 3.0});
  const std::vector<double> pointBefore = t.point;
  std::vector<ComponentCell> before;
  for (auto it = t.components.begin(); it != t.components.end(); ++it) before.push_back(*it);

  try {
    t.addPoint(std::vector<double>(GetParam(), 1.0));
    FAIL() << "no exception";
  } catch (const std::range_error& e) {
    EXPECT_STREQ(e.what(), "Bad data dimension.");
  }
  EXPECT_EQ(t.point, pointBefore);
  std::size_t k = 0;
  for (auto it = t.components.begin(); it != t.components.end(); ++it, ++k) {
    EXPECT_EQ((*it).accumulator, before[k].accumulator);
    EXPECT_EQ((*it).weightSum, before[k].weightSum);
  }
}

// One axis needs a length of 2, the position and the value; these are the lengths around it.
INSTANTIATE_TEST_SUITE_P(OneAxis, BadPointLengthTest, ::testing::Values(0, 1, 3),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return "PointLength" + std::to_string(info.param);
                         });

TEST(FTransformTest, PointIsOverwrittenInPlace) {
  FTransform t({triangles(50, 3)});
  t.reset();
  t.addPoint({0, 1.0});
  // An unchanged data pointer shows that neither addPoint nor inverse reallocates the point for
  // each call.
  const double* storage = t.point.data();
  for (int i = 1; i < 50; ++i) {
    t.addPoint({double(i), 1.0 + i});
    ASSERT_EQ(t.point.data(), storage);
  }
  t.computeComponents();
  t.inverse({7, 0});
  EXPECT_EQ(t.point.data(), storage);
  // inverse stores its argument in the same member, so the last added sample is gone after it.
  EXPECT_EQ(t.point, (std::vector<double>{7, 0}));
}

TEST(FTransformTest, NullCoveringThrowsNullPointerException) {
  try {
    FTransform t({CountedPtr<FuzzyCovering>()});
    // The exception is thrown as a pointer, so a handler by reference would not match. The handler
    // owns the object and deletes it once the text has been read.
    FAIL() << "no exception";
  } catch (refptr::NullPointerException* e) {
    EXPECT_STREQ(e->what(), "[Refptr Exception] Attempted to dereference null pointer");
    delete e;
  }
}

TEST(FTransformTest, SharesAndReleasesItsCoverings) {
  const CountedPtr<FuzzyCovering> x = triangles(5, 2), y = triangles(4, 1);
  {
    CountedPtr<FTransform> t(new tesmo::FTransformLukUpper({x, y}));
    // One reference is held here and one by the transform. Both counts fall back to 1 when the
    // block releases the transform.
    EXPECT_EQ(x.count(), 2u);
    EXPECT_EQ(y.count(), 2u);
    EXPECT_EQ(t->dimension, 2u);
    EXPECT_EQ(t->index, (std::vector<int>{0, 0}));
    EXPECT_EQ(t->components.extents(), (std::vector<unsigned>{3, 4}));
  }
  EXPECT_EQ(x.count(), 1u);
  EXPECT_EQ(y.count(), 1u);
}

// The Lukasiewicz transforms are released through a pointer to FTransform.
static_assert(std::has_virtual_destructor<FTransform>::value, "virtual destructor");

TEST(FTransformDeathTest, NeedsAnAxisWithBasicFunctions) {
  // The death test runs the statement in a child process and matches the pattern against what that
  // process writes to stderr.
  EXPECT_DEATH(FTransform(FTransform::Coverings{}), "dimension > 0");
  // One sample with trapezoids of lateral width 0: no basic function at all.
  const CountedPtr<FuzzyCovering> empty(tesmo::makeCovering(1, 1.0, 0.0, 1));
  ASSERT_EQ(empty->count(), 0);
  EXPECT_DEATH(FTransform({empty}), "count > 0");
}

}  // namespace
