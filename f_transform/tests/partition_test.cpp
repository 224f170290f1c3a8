#include "partition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using tesmo::EquidistantPartition;
using tesmo::Interval;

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

class ElementIndexTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(ElementIndexTest, GivesTheElementHoldingThePosition) {
  const IndexCase c = GetParam();
  EXPECT_EQ(makePartition(0.0, c.hi, 2.0, c.alignToEnd).elementIndex(c.x), c.expected)
      << "x = " << c.x;
}

INSTANTIATE_TEST_SUITE_P(
    FromLowerEnd, ElementIndexTest,
    ::testing::Values(IndexCase{9, 0, 0, 0}, IndexCase{9, 0, 1, 0},
                      IndexCase{9, 0, 2, 0},  // a node belongs to the element on its left
                      IndexCase{9, 0, 2.5, 1}, IndexCase{9, 0, 8, 3},
                      IndexCase{9, 0, 9, 4},  // hi
                      IndexCase{9, 0, 9.5, 4}, IndexCase{9, 0, 10, 5}, IndexCase{9, 0, -1, -1},
                      IndexCase{9, 0, -2, -1}, IndexCase{9, 0, -4, -2},
                      IndexCase{8, 0, 8, 3},  // hi on a node belongs to the last element
                      IndexCase{8, 0, 6, 2}));

INSTANTIATE_TEST_SUITE_P(FromUpperEnd, ElementIndexTest,
                         ::testing::Values(IndexCase{9, 1, 9, 4}, IndexCase{9, 1, 7, 3},
                                           IndexCase{9, 1, 1, 0}, IndexCase{9, 1, 0, 0},
                                           IndexCase{8, 1, 8, 3}, IndexCase{8, 1, 2, 0},
                                           IndexCase{8, 1, 0, -1}));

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

TEST(EquidistantPartitionTest, SingleSampleDomainHasNoElement) {
  const EquidistantPartition p = makePartition(0, 0, 1);
  EXPECT_EQ(p.elementCount(), 0);
  EXPECT_EQ(p.elementIndex(0), 0);
  EXPECT_EQ(p.element(0).lo, 0.0);
  EXPECT_EQ(p.element(0).hi, 1.0);
}

TEST(EquidistantPartitionTest, RoundingJustBelowANodeIsUndone) {
  // 0.3 / 0.1 rounds to 2.9999999999999996 but 0.30000000000000004 / 0.1 to 3.
  const EquidistantPartition p = makePartition(0, 1, 0.1);
  const double x = 0.1 * 3;  // 0.30000000000000004, at or just below node(3)
  EXPECT_EQ(p.elementIndex(x), p.node(3) >= x ? 2 : 3);
}

// Widths and positions that would make an int conversion undefined give
// saturated values instead (the sanitizer build checks there is no UB).
TEST(EquidistantPartitionTest, OutOfRangeQuotientsSaturate) {
  const int maxInt = std::numeric_limits<int>::max();
  EXPECT_EQ(makePartition(0, 1e12, 1e-3).elementCount(), maxInt);
  EXPECT_EQ(makePartition(0, 9, 0.0).elementCount(), maxInt);
  EXPECT_EQ(makePartition(0, 9, std::nan("")).elementCount(), 0);
  const EquidistantPartition p = makePartition(0, 9, 2);
  EXPECT_EQ(p.elementIndex(std::nan("")), 0);
  EXPECT_EQ(p.elementIndex(-1e300), std::numeric_limits<int>::min());
  EXPECT_EQ(p.elementIndex(1e300), maxInt);
}

TEST(SaturatingIntTest, ConvertsInRangeValuesTowardZero) {
  EXPECT_EQ(tesmo::saturatingInt(2.9), 2);
  EXPECT_EQ(tesmo::saturatingInt(-2.9), -2);
  EXPECT_EQ(tesmo::saturatingInt(-2147483648.0), std::numeric_limits<int>::min());
  EXPECT_EQ(tesmo::saturatingInt(2147483646.5), 2147483646);
  EXPECT_EQ(tesmo::saturatingInt(std::numeric_limits<double>::infinity()),
            std::numeric_limits<int>::max());
}

}  // namespace
