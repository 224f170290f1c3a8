// Partitions and coverings remember what they found for the last position
// asked about. Whatever order the questions come in, and whatever a caller
// changes in between, the answers must be those of a new object asked once;
// parts of classes the library does not know keep their own operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "ftransform.h"
#include "fuzzy_covering.h"
#include "matrix_helpers.h"
#include "partition.h"

namespace {

using refptr::CountedPtr;
using tesmo::EquidistantPartition;
using tesmo::FTransform;
using tesmo::FuzzyCover;
using tesmo::FuzzyCovering;
using tesmo::Interval;
using tesmo::Partition;

std::uint64_t bits(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Positions on, beside and between the nodes of width 2 over [0, 9], both
// zeros, NaN and positions outside the domain, each asked several times in a
// shuffled order.
std::vector<double> questions() {
  std::vector<double> base = {0.0,  -0.0, 1.0,   2.0,  std::nextafter(2.0, 0.0),
                              std::nextafter(2.0, 3.0), 2.5, 8.0, 9.0, 9.5, 10.0, -1.0,
                              -4.0, kNaN, -kNaN, 4.0, 0.25};
  std::vector<double> all;
  for (int round = 0; round < 4; ++round) all.insert(all.end(), base.begin(), base.end());
  std::mt19937 rng(5);
  std::shuffle(all.begin(), all.end(), rng);
  return all;
}

class PartitionMemoTest : public ::testing::TestWithParam<int> {};

TEST_P(PartitionMemoTest, AnswersLikeANewPartition) {
  int count = 0;
  const EquidistantPartition asked(Interval{0, 9}, count, 2, GetParam());
  for (double x : questions()) {
    const EquidistantPartition fresh(Interval{0, 9}, count, 2, GetParam());
    EXPECT_EQ(asked.elementIndex(x), fresh.elementIndex(x)) << "x = " << x;
    EXPECT_EQ(bits(asked.elementOf(x).lo), bits(fresh.elementOf(x).lo)) << "x = " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(Alignments, PartitionMemoTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? "FromUpperEnd" : "FromLowerEnd"; });

struct CoveringKind {
  int typeCode;
  double lateral;
};

void PrintTo(const CoveringKind& k, std::ostream* os) {
  *os << "type " << k.typeCode << ", w " << k.lateral;
}

class CoveringMemoTest : public ::testing::TestWithParam<CoveringKind> {
 protected:
  CountedPtr<FuzzyCovering> make(unsigned length, double h) const {
    return CountedPtr<FuzzyCovering>(
        tesmo::makeCovering(length, h, GetParam().lateral, GetParam().typeCode));
  }
};

TEST_P(CoveringMemoTest, AnswersLikeANewCovering) {
  const CountedPtr<FuzzyCovering> asked = make(10, 2);
  std::mt19937 rng(6);
  for (double x : questions()) {
    const CountedPtr<FuzzyCovering> fresh = make(10, 2);
    const int k = int(rng() % 9) - 1;
    EXPECT_EQ(bits(asked->membership(k, x)), bits(fresh->membership(k, x)))
        << "k = " << k << ", x = " << x;
  }
}

// The memo of a position must not outlive the partition it was found on.
TEST_P(CoveringMemoTest, FollowsAReplacedPartition) {
  const CountedPtr<FuzzyCovering> asked = make(10, 2);
  const CountedPtr<FuzzyCovering> wider = make(10, 2.25);
  for (double x : {3.0, 5.0}) {
    for (int k = 0; k < 6; ++k) asked->membership(k, x);
    asked->partition = wider->partition;  // the same position is asked next
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(bits(asked->membership(k, x)), bits(wider->membership(k, x))) << k << " " << x;
    asked->partition = make(10, 2)->partition;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CoveringMemoTest,
                         ::testing::Values(CoveringKind{3, 0}, CoveringKind{1, 1.5},
                                           CoveringKind{2, 3}),
                         [](const auto& info) {
                           return "type" + std::to_string(info.param.typeCode);
                         });

TEST(TrapezoidMemoTest, FollowsChangedSlopeFields) {
  CountedPtr<FuzzyCovering> c(tesmo::makeCovering(10, 2, 1, 1));
  auto& trapezoids = static_cast<tesmo::TrapezoidCovering&>(*c);
  EXPECT_EQ(c->membership(1, 2.5), 0.5);
  trapezoids.lateralWidth = 0.5;
  EXPECT_EQ(c->membership(1, 2.5), 0.0);
  trapezoids.lateralSteps = 0;
  EXPECT_EQ(c->membership(1, 2.5), 1.0);  // plateau of function 1 is now element 1
}

// Edges at twice the height: a cover the library does not know.
class SteepCover : public FuzzyCover {
 public:
  double rising(const Interval& iv, double x) const override {
    ++calls;
    return 2 * (x - iv.lo) / (iv.hi - iv.lo);
  }
  double falling(const Interval& iv, double x) const override {
    ++calls;
    return 2 * (iv.hi - x) / (iv.hi - iv.lo);
  }
  const char* name() const override { return "steep"; }
  mutable int calls = 0;
};

TEST(ForeignPartsTest, TrianglesUseAForeignCover) {
  int count = 0;
  CountedPtr<Partition> partition(new EquidistantPartition(Interval{0, 8}, count, 2, 0));
  SteepCover* steep = new SteepCover;
  CountedPtr<FuzzyCovering> c(
      new tesmo::ThreeNodeCovering(partition, CountedPtr<FuzzyCover>(steep)));
  EXPECT_EQ(c->membership(1, 3.0), 1.0);
  EXPECT_EQ(c->membership(2, 3.0), 1.0);
  EXPECT_EQ(steep->calls, 2);

  // The engine over it walks with the cover's degrees: at x = 1 functions 0
  // and 1 both get 1, and function 2 (degree 0) ends the walk.
  FTransform t({c});
  t.reset();
  t.addPoint({1.0, 5.0});
  EXPECT_EQ(t.components.element({0}).accumulator, 5.0);
  EXPECT_EQ(t.components.element({1}).accumulator, 5.0);
  EXPECT_EQ(t.components.element({2}).weightSum, 0.0);
  double out[9];
  t.computeComponents();
  t.inverseGrid({9}, out);
  EXPECT_EQ(out[1], 10.0);
}

// Element k of width 2 starting at 2k, shifted by one: a partition the
// library does not know.
class ShiftedPartition : public Partition {
 public:
  int elementCount() const override { return 4; }
  Interval element(int k) const override { return Interval{2.0 * k - 1, 2.0 * k + 1}; }
  double node(int k) const override { return 2.0 * k - 1; }
  int elementIndex(double x) const override { return int(std::floor((x + 1) / 2)); }
  Interval getDomain() const override { return Interval{0, 8}; }
};

TEST(ForeignPartsTest, CoveringsUseAForeignPartition) {
  CountedPtr<Partition> shifted(new ShiftedPartition);
  CountedPtr<FuzzyCovering> triangles(
      new tesmo::ThreeNodeCovering(shifted, CountedPtr<FuzzyCover>(new tesmo::FuzzyTriangCover)));
  EXPECT_EQ(triangles->membership(1, 2.0), 0.5);  // element 1 is [1, 3]
  EXPECT_EQ(triangles->membership(2, 2.0), 0.5);
  EXPECT_EQ(triangles->membership(1, 1.5), 0.75);  // falling over [1, 3]
  EXPECT_EQ(triangles->membership(2, 1.5), 0.25);  // rising over [1, 3]
  EXPECT_EQ(triangles->count(), 5);

  CountedPtr<FuzzyCovering> owned(tesmo::makeCovering(9, 2, 1, 2));
  owned->partition = shifted;
  EXPECT_EQ(owned->membership(2, 2.0), 1.0);  // plateau of function 2 is element 1
  EXPECT_EQ(owned->membership(1, 2.0), 0.0);  // its plateau [-1, 1] falls to 0 at 2
  EXPECT_EQ(owned->count(), 6);
}

// A covering put in place of another between points is used from then on.
TEST(ReplacedCoveringTest, TheEngineUsesTheNewCovering) {
  CountedPtr<FuzzyCovering> narrow(tesmo::makeCovering(9, 2, 0, 3));   // 5 functions
  CountedPtr<FuzzyCovering> other(tesmo::makeCovering(10, 2.25, 0, 3));  // 5 functions
  FTransform t({narrow}), expected({other});
  t.reset();
  expected.reset();
  t.addPoint({3.0, 1.0});
  t.coverings[0] = other;
  narrow = CountedPtr<FuzzyCovering>();
  t.components.element({1}).accumulator = 0.0;
  t.components.element({1}).weightSum = 0.0;
  t.components.element({2}).accumulator = 0.0;
  t.components.element({2}).weightSum = 0.0;
  for (double x : {3.0, 3.5, 5.0}) {
    t.addPoint({x, 2.0});
    expected.addPoint({x, 2.0});
  }
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(bits(t.components.element({k}).accumulator),
              bits(expected.components.element({k}).accumulator)) << k;
    EXPECT_EQ(bits(t.components.element({k}).weightSum),
              bits(expected.components.element({k}).weightSum)) << k;
  }
}

}  // namespace
