/*
 * Pins how an equidistant partition lays its nodes over a domain and finds the element that holds
 * a position. Element k runs from node k to node k + 1, and inside the domain a node belongs to
 * the element on its left. The grid starts at the lower end or, with alignToEnd set, finishes at
 * the upper end, and the last element may reach past the domain. The later tests take the places
 * where floating point could break this: positions next to a node, the end of the domain, and
 * quotients too large for an int.
 */
#include "partition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "case_names.h"
#include "numeric.h"

namespace {

using tesmo::EquidistantPartition;
using tesmo::Interval;

// The constructor reports the element count through its second argument. Starting it at -1 shows
// that it was really written and agrees with elementCount().
EquidistantPartition makePartition(double lo, double hi, double h, int alignToEnd = 0) {
  int count = -1;
  EquidistantPartition p(Interval{lo, hi}, count, h, alignToEnd);
  EXPECT_EQ(count, p.elementCount());
  return p;
}

struct IndexCase {
  double hi;
  int alignToEnd;
  double x;
  int expected;
};

void PrintTo(const IndexCase& c, std::ostream* os) {
  *os << "domain [0, " << case_names::number(c.hi) << "], h = 2, "
      << (c.alignToEnd ? "from the end" : "from the start") << ", x = " << case_names::number(c.x);
}

// The direction is not part of the name. The two suites have different prefixes, so a name has to
// be unique only within its own suite: no two cases there may share both hi and x.
std::string indexCaseName(const testing::TestParamInfo<IndexCase>& info) {
  return "Hi" + case_names::numberName(info.param.hi) + "_X" + case_names::numberName(info.param.x);
}

class ElementIndexTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(ElementIndexTest, GivesTheElementHoldingThePosition) {
  const IndexCase c = GetParam();
  EXPECT_EQ(makePartition(0.0, c.hi, 2.0, c.alignToEnd).elementIndex(c.x), c.expected)
      << "x = " << c.x;
}

// Nodes at 0, 2, 4, ... Position 0 has no element on its left within the domain and goes to
// element 0. Below 0 a node goes to the element on its right instead: -2 gives -1, the element
// from -2 to 0, and -4 gives -2.
INSTANTIATE_TEST_SUITE_P(
    FromLowerEnd, ElementIndexTest,
    ::testing::Values(IndexCase{9, 0, 0, 0}, IndexCase{9, 0, 1, 0},
                      IndexCase{9, 0, 2, 0},  // a node belongs to the element on its left
                      IndexCase{9, 0, 2.5, 1}, IndexCase{9, 0, 8, 3},
                      IndexCase{9, 0, 9, 4},  // hi
                      IndexCase{9, 0, 9.5, 4}, IndexCase{9, 0, 10, 5}, IndexCase{9, 0, -1, -1},
                      IndexCase{9, 0, -2, -1}, IndexCase{9, 0, -4, -2},
                      IndexCase{8, 0, 8, 3},  // hi on a node belongs to the last element
                      IndexCase{8, 0, 6, 2}),
    indexCaseName);

// Elements are counted back from hi. For hi = 9 the nodes are -1, 1, ..., 9, so 0 lies inside
// element 0. For hi = 8 node 0 is at 0, and since a node belongs to its left, position 0 gives -1
// here, not 0 as when counting from the start.
INSTANTIATE_TEST_SUITE_P(FromUpperEnd, ElementIndexTest,
                         ::testing::Values(IndexCase{9, 1, 9, 4}, IndexCase{9, 1, 7, 3},
                                           IndexCase{9, 1, 1, 0}, IndexCase{9, 1, 0, 0},
                                           IndexCase{8, 1, 8, 3}, IndexCase{8, 1, 2, 0},
                                           IndexCase{8, 1, 0, -1}),
                         indexCaseName);

// 9 / 2 = 4.5 is rounded up to five elements, so the last one is 8 to 10 although the domain still
// ends at 9.
TEST(EquidistantPartitionTest, NodesAndElementsFromLowerEnd) {
  const EquidistantPartition p = makePartition(0, 9, 2);
  EXPECT_EQ(p.elementCount(), 5);
  for (int k = 0; k <= 5; ++k) EXPECT_EQ(p.node(k), 2.0 * k);
  EXPECT_EQ(p.node(-1), -2.0);  // nodes continue outside the domain
  EXPECT_EQ(p.element(4).lo, 8.0);
  EXPECT_EQ(p.element(4).hi, 10.0);
  EXPECT_EQ(p.elementOf(2).lo, 0.0);
  EXPECT_EQ(p.elementOf(2).hi, 2.0);
  EXPECT_EQ(p.getDomain().lo, 0.0);
  EXPECT_EQ(p.getDomain().hi, 9.0);
  EXPECT_EQ(p.elementWidth(), 2.0);
}

TEST(EquidistantPartitionTest, NodesFromUpperEnd) {
  const EquidistantPartition p = makePartition(0, 9, 2, 1);
  EXPECT_EQ(p.elementCount(), 5);
  const double nodes[] = {-1, 1, 3, 5, 7, 9};
  for (int k = 0; k <= 5; ++k) EXPECT_EQ(p.node(k), nodes[k]);
}

// A domain of length 0 has the count 0, yet index 0 and element 0 are still answered. A caller
// cannot rely on elementIndex() being below elementCount() here.
TEST(EquidistantPartitionTest, SingleSampleDomainHasNoElement) {
  const EquidistantPartition p = makePartition(0, 0, 1);
  EXPECT_EQ(p.elementCount(), 0);
  EXPECT_EQ(p.elementIndex(0), 0);
  EXPECT_EQ(p.element(0).lo, 0.0);
  EXPECT_EQ(p.element(0).hi, 1.0);
}

TEST(EquidistantPartitionTest, RoundingJustBelowANodeIsUndone) {
  const EquidistantPartition p = makePartition(0, 1, 0.1);
  // 0.1 * 3 is 0.30000000000000004, exactly node(3), and its quotient by 0.1
  // rounds up to 3.0000000000000004: a node belongs to the element on its left.
  ASSERT_EQ(p.node(3), 0.1 * 3);
  EXPECT_EQ(p.elementIndex(0.1 * 3), 2);
  // 0.3 lies below node(3); 0.3 / 0.1 rounds down to 2.9999999999999996.
  EXPECT_EQ(p.elementIndex(0.3), 2);
  // This is the next double above node(3). It already belongs to element 3, so the correction must
  // not reach even one step beyond the node.
  EXPECT_EQ(p.elementIndex(0.30000000000000010), 3);
}

// The end of the domain belongs to the last element also where the last
// node, rounded, falls short of it.
struct DomainEndCase {
  const char* name;
  double hi, h;
  int elements;
};

void PrintTo(const DomainEndCase& c, std::ostream* os) { *os << c.name; }

class DomainEndTest : public testing::TestWithParam<DomainEndCase> {};

// 63 lies above the rounded node(90), so going by the nodes alone would give element 90, one past
// the last of the 90 elements.
TEST_P(DomainEndTest, LiesInTheLastElement) {
  const DomainEndCase& c = GetParam();
  const EquidistantPartition p = makePartition(0, c.hi, c.h);
  ASSERT_EQ(p.elementCount(), c.elements);
  EXPECT_EQ(p.elementIndex(c.hi), c.elements - 1);
}

INSTANTIATE_TEST_SUITE_P(
    RoundedWidths, DomainEndTest,
    testing::Values(DomainEndCase{"Hi63Width0_7", 63, 0.7, 90},  // 90 * 0.7 < 63
                    DomainEndCase{"Hi126Width2_8", 126, 2.8, 45},
                    DomainEndCase{"Hi207Width2_3", 207, 2.3, 90},
                    DomainEndCase{"Hi9Width0_3", 9, 0.3, 30},  // 30 * 0.3 is 9
                    DomainEndCase{"Hi9Width2", 9, 2, 5}, DomainEndCase{"Hi8Width2", 8, 2, 4}),
    [](const testing::TestParamInfo<DomainEndCase>& info) { return info.param.name; });

// Widths and positions that would make an int conversion undefined give
// saturated values instead (the sanitizer build checks there is no UB).
TEST(EquidistantPartitionTest, OutOfRangeQuotientsSaturate) {
  // 1e12 / 1e-3 is 1e15, far above the int range, and 9 / 0 is infinite. The limits are expected
  // exactly, so a correction by one after the saturation would show up, or overflow.
  const int maxInt = std::numeric_limits<int>::max();
  EXPECT_EQ(makePartition(0, 1e12, 1e-3).elementCount(), maxInt);
  EXPECT_EQ(makePartition(0, 9, 0.0).elementCount(), maxInt);
  EXPECT_EQ(makePartition(0, 9, std::nan("")).elementCount(), 0);
  const EquidistantPartition p = makePartition(0, 9, 2);
  EXPECT_EQ(p.elementIndex(std::nan("")), 0);
  EXPECT_EQ(p.elementIndex(-1e300), std::numeric_limits<int>::min());
  EXPECT_EQ(p.elementIndex(1e300), maxInt);
}

// Truncation takes -2.9 to -2, not to -3, so a caller that needs the floor has to correct negative
// values itself. Both ends of the range are probed: the least int is converted as it stands, and
// 2147483646.5 is still below the limit.
TEST(SaturatingIntTest, ConvertsInRangeValuesTowardZero) {
  EXPECT_EQ(tesmo::detail::saturatingInt(2.9), 2);
  EXPECT_EQ(tesmo::detail::saturatingInt(-2.9), -2);
  EXPECT_EQ(tesmo::detail::saturatingInt(-2147483648.0), std::numeric_limits<int>::min());
  EXPECT_EQ(tesmo::detail::saturatingInt(2147483646.5), 2147483646);
  EXPECT_EQ(tesmo::detail::saturatingInt(std::numeric_limits<double>::infinity()),
            std::numeric_limits<int>::max());
}

}  // namespace
