/*
 * Checks the membership functions that cover an axis of equally spaced positions, along with the
 * helpers that count them. Most tests build a covering through one factory from a length, an
 * element width h, a lateral width w and a type code, then compare its size and selected degrees
 * with values worked out by hand. The domain runs from 0 to length - 1, so length 10 means [0, 9].
 * Codes 0 and 3 give triangles here, 1 and 2 trapezoids. The last tests cover ownership, extreme
 * widths and unknown codes.
 */
#include "fuzzy_covering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "case_names.h"
#include "libftransform.h"
#include "matrix_helpers.h"

namespace {

using refptr::CountedPtr;
using tesmo::FuzzyCovering;
using tesmo::Interval;

// Takes ownership of the raw pointer the factory returns, so a test needs no delete of its own.
CountedPtr<FuzzyCovering> covering(unsigned length, double h, double w, int typeCode) {
  return CountedPtr<FuzzyCovering>(tesmo::makeCovering(length, h, w, typeCode));
}

struct DegreeCase {
  int k;
  double x;
  double expected;
};

// Compares exactly, without a tolerance, so callers should pass cases whose degrees come out as
// exact doubles, such as 0, 0.5 and 1.
void expectDegrees(const CountedPtr<FuzzyCovering>& c, std::initializer_list<DegreeCase> cases) {
  for (const DegreeCase& d : cases)
    EXPECT_EQ(c->membership(d.k, d.x), d.expected) << "k = " << d.k << ", x = " << d.x;
}

TEST(ThreeNodeCoveringTest, TrianglesPeakOnTheirNodes) {
  const auto c = covering(10, 2, 0, 3);  // domain [0, 9], basic functions 0 to 5
  EXPECT_EQ(c->count(), 6);
  // Node k lies at 2k. The last node, 10, is beyond the domain's end, so x = 9 is halfway between
  // nodes 4 and 5 and gives each 0.5.
  expectDegrees(c, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0.5}, {1, 1, 0.5}, {1, 2, 1}, {0, 2, 0},
                    {2, 2, 0}, {4, 9, 0.5}, {5, 9, 0.5}, {3, 9, 0}, {5, 8, 0}, {4, 8, 1}});
}

TEST(ThreeNodeCoveringTest, DegreesSumToOneInsideTheDomain) {
  const auto c = covering(10, 2.5, 0, 0);
  // A step of 0.25 is exact in binary, so x reaches 9 itself and the domain's end is tested too.
  for (double x = 0; x <= 9; x += 0.25) {
    double sum = 0;
    for (int k = 0; k < c->count(); ++k) sum += c->membership(k, x);
    EXPECT_DOUBLE_EQ(sum, 1.0) << "x = " << x;
  }
}

TEST(TrapezoidCoveringTest, PlateausAndSlopes) {
  const auto c = covering(10, 2, 1, 1);  // m = 1, basic functions 0 to 6
  EXPECT_EQ(c->count(), 7);
  // Function k is 1 on [2(k - 1), 2k] and has slopes 1 wide. At x = 2.5 function 1, whose plateau
  // ends at 2, has fallen to 0.5. At the node x = 4 the plateaus of 2 and 3 meet, so both give 1.
  expectDegrees(c, {{2, 3, 1}, {1, 3, 0}, {3, 3, 0}, {1, 2.5, 0.5}, {2, 4, 1}, {3, 4, 1},
                    {0, 0, 1}, {1, 0, 1}, {0, 0.5, 0.5}, {5, 9, 1}, {4, 9, 0}, {6, 9, 0}});
}

TEST(TrapezoidCoveringTest, ZeroLateralWidthGivesOneElementPlateaus) {
  const auto c = covering(10, 2, 0, 2);
  EXPECT_EQ(c->count(), 5);
  expectDegrees(c, {{1, 3, 1}, {0, 3, 0}, {2, 3, 0}, {0, 0, 1}, {1, 0, 0}, {4, 9, 1}});
  // A single position spans no element, and with w = 0 no slopes add functions: 0 + 2 * 0 = 0.
  EXPECT_EQ(covering(1, 2, 0, 1)->count(), 0);
}

TEST(TrapezoidCoveringTest, ExposesItsSlopeParameters) {
  const auto c = covering(10, 2, 3, 1);
  const auto* t = dynamic_cast<const tesmo::TrapezoidCovering*>(c.get());
  // ASSERT rather than EXPECT, because the lines below dereference the pointer.
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->lateralWidth, 3.0);
  EXPECT_EQ(t->lateralRatio, 1.5);
  // The ratio w / h = 3 / 2 = 1.5 rounds up to whole elements, giving 2.
  EXPECT_EQ(t->lateralSteps, 2);
}

TEST(DeprecatedTrapezoidCoveringTest, OneElementSlopes) {
  int count = 0;
  auto* partition = new tesmo::EquidistantPartition(Interval{0, 9}, count, 2, 0);
  CountedPtr<FuzzyCovering> c(new tesmo::deprecated::TrapezoidCovering(partition));
  // Five elements plus one extra function on either side. At fraction s of element c, function c
  // has degree 1 - s, c + 1 has 1 and c + 2 has s.
  EXPECT_EQ(c->count(), 7);
  // x = 3 lies in element 1 = [2, 4], s = 0.5.
  expectDegrees(c, {{1, 3, 0.5}, {2, 3, 1}, {3, 3, 0.5}, {0, 3, 0}, {4, 3, 0}});
  // x = 0: element 0, s = 0.
  expectDegrees(c, {{0, 0, 1}, {1, 0, 1}, {2, 0, 0}});
}

TEST(CoveringTest, DistanceFromNode) {
  // Node 2 lies at 2 * 2 = 4, and 5.5 - 4 = 1.5.
  EXPECT_EQ(covering(10, 2, 0, 3)->distanceFromNode(2, 5.5), 1.5);
  EXPECT_EQ(covering(10, 2, 1, 1)->distanceFromNode(0, 0.25), 0.25);
}

TEST(FuzzyTriangCoverTest, EdgesOverTheirInterval) {
  const tesmo::FuzzyTriangCover cover;
  const Interval iv{1, 3};
  EXPECT_EQ(cover.rising(iv, 1), 0.0);
  EXPECT_EQ(cover.rising(iv, 3), 1.0);
  EXPECT_EQ(cover.rising(iv, 2.5), 0.75);
  EXPECT_EQ(cover.falling(iv, 1), 1.0);
  EXPECT_EQ(cover.falling(iv, 3), 0.0);
  // Outside its interval an edge is 0, so the rising edge drops from 1 to 0 just past 3 instead of
  // staying at 1.
  EXPECT_EQ(cover.rising(iv, 3.0000001), 0.0);
  EXPECT_EQ(cover.falling(iv, 0.9999999), 0.0);
  EXPECT_EQ(cover.rising(iv, std::nan("")), 0.0);
  EXPECT_EQ(cover.falling(iv, std::nan("")), 0.0);
  EXPECT_STREQ(cover.name(), "triangular");
}

TEST(FuzzyTriangCoverTest, EvaluateChoosesTheEdgeByTheMiddleNode) {
  const tesmo::FuzzyTriangCover cover;
  EXPECT_EQ(cover.evaluate(0, 1, 2, 1), 1.0);
  EXPECT_EQ(cover.evaluate(0, 1, 2, 0.5), 0.5);
  EXPECT_EQ(cover.evaluate(0, 1, 2, 1.5), 0.5);
  EXPECT_EQ(cover.evaluate(0, 1, 2, 3), 0.0);
}

struct CountCase {
  unsigned length;
  double h;
  double w;
  int typeCode;
  int expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CountCase.
void PrintTo(const CountCase& c, std::ostream* os) {
  *os << "length " << c.length << ", h " << case_names::number(c.h) << ", w "
      << case_names::number(c.w) << ", type " << c.typeCode;
}

class CountComponentsTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountComponentsTest, MatchesTheCoveringSize) {
  const CountCase c = GetParam();
  EXPECT_EQ(tesmo::countComponents(c.length, c.h, c.w, c.typeCode), c.expected);
}

// Worked rows: length 200 with h = 3 gives ceil(199 / 3) + 1 = 68; length 100 with h = 10, w = 15
// gives ceil(9.9) + 2 ceil(1.5) = 14.
INSTANTIATE_TEST_SUITE_P(
    Table, CountComponentsTest,
    ::testing::Values(CountCase{100, 10, 0, 0, 11}, CountCase{100, 10, 0, 3, 11},
                      CountCase{100, 10, 5, 1, 12}, CountCase{100, 10, 15, 2, 14},
                      CountCase{200, 3, 0, 3, 68}, CountCase{1, 3, 0, 3, 1},
                      CountCase{1, 3, 0, 0, 1}, CountCase{10, 3, 0, 3, 4},
                      CountCase{100, 10, 0, 1, 10}, CountCase{10, 0.5, 0, 3, 19},
                      // ceil(3.6) + 1; ceil(4.5) + 2 ceil(1.5); ceil(18) + 2 ceil(2.4)
                      CountCase{10, 2.5, 0, 3, 5}, CountCase{10, 2, 3, 1, 9},
                      CountCase{10, 0.5, 1.2, 2, 24},
                      // One element and no slopes: one function; no element: none.
                      CountCase{2, 2, 0, 1, 1}, CountCase{3, 2, 0, 2, 1},
                      CountCase{1, 2, 0, 2, 0}),
    [](const ::testing::TestParamInfo<CountCase>& info) {
      const CountCase& c = info.param;
      // Test names must be unique, so all four inputs go in: some rows differ only in the type
      // code.
      return "Length" + std::to_string(c.length) + "_H" + case_names::numberName(c.h) + "_W" +
             case_names::numberName(c.w) + "_Type" + std::to_string(c.typeCode);
    });

// Triangles: ceil(19 / h) + 1; trapezoids: ceil(19 / h) + 2 ceil(w / h).
// Each axis's count differs from the one the other axis's values would give.
TEST(CountComponentsTest, PicksTheAxisOfAWidthPair) {
  const double widths[] = {3, 2};
  const double lateral[] = {1, 5};
  EXPECT_EQ(tesmo::countComponentsX(20, widths, nullptr, 3), 8);   // 7 + 1
  EXPECT_EQ(tesmo::countComponentsY(20, widths, nullptr, 3), 11);  // 10 + 1
  EXPECT_EQ(tesmo::countComponentsX(20, widths, lateral, 1), 9);   // 7 + 2 * 1
  EXPECT_EQ(tesmo::countComponentsY(20, widths, lateral, 2), 16);  // 10 + 2 * 3
  EXPECT_EQ(tesmo::countComponentsY(20, widths, nullptr, 1), 10);  // no lateral pair: w = 0
}

TEST(WidthPickerTest, NullLateralPairReadsAsZero) {
  const double pair[] = {1.5, 2.5};
  EXPECT_EQ(tesmo::widthX(pair), 1.5);
  EXPECT_EQ(tesmo::widthY(pair), 2.5);
  EXPECT_EQ(tesmo::lateralWidthX(pair), 1.5);
  EXPECT_EQ(tesmo::lateralWidthY(pair), 2.5);
  EXPECT_EQ(tesmo::lateralWidthX(nullptr), 0.0);
  EXPECT_EQ(tesmo::lateralWidthY(nullptr), 0.0);
}

TEST(CoveringLifetimeTest, ReleasingTheCoveringReleasesItsPartition) {
  CountedPtr<FuzzyCovering> c = covering(10, 2, 0, 3);
  CountedPtr<tesmo::Partition> partition = c->partition;
  EXPECT_EQ(partition.count(), 2u);
  // Unref also empties c, so its destructor has nothing left to release. The second reference
  // keeps the partition alive for the checks below.
  c.unref();
  EXPECT_EQ(partition.count(), 1u);
  EXPECT_EQ(partition->elementCount(), 5);
}

// Widths outside the callers' limits must not run into undefined behaviour.
TEST(CoveringLimitsTest, ExtremeWidthsStayDefined) {
  // 99 / 1e-300 is far beyond int, and converting such a double directly is undefined in C++; the
  // count must saturate instead.
  EXPECT_EQ(tesmo::countComponents(100, 1e-300, 0, 3), std::numeric_limits<int>::max());
  EXPECT_EQ(tesmo::countComponents(100, 1, 1e300, 1), std::numeric_limits<int>::max());
  const auto c = covering(100, 1, -1e300, 2);
  // A hugely negative w saturates at the other end. The membership call after this has no expected
  // value; it only has to return.
  EXPECT_EQ(c->count(), std::numeric_limits<int>::min());
  (void)c->membership(3, 4.0);
}

using MakeCoveringDeathTest = ::testing::Test;

TEST_F(MakeCoveringDeathTest, UnknownTypeCodeStopsAtTheAssertion) {
  // This style runs the death test in a freshly started process instead of only forking, which
  // matters if other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The pattern is matched against the child's stderr, where the failed assertion prints its
  // expression. Codes 4 and -1 lie just outside the range 0 to 3.
  EXPECT_DEATH(delete tesmo::makeCovering(10, 2, 0, 4), "false");
  EXPECT_DEATH(delete tesmo::makeCovering(10, 2, 0, -1), "false");
}

}  // namespace
