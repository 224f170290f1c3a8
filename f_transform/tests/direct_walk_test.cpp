// The engine runs the walk of its own classes without virtual dispatch, and
// adds or inverts whole grids at once. Both must give exactly what the
// virtual walk gives, bit for bit, with the same state left behind. A
// covering that merely forwards to the library's covering is not one of the
// library's classes, so a transform over it takes the virtual walk: it is
// the reference here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "ftransform.h"
#include "matrix_helpers.h"

namespace {

using refptr::CountedPtr;
using tesmo::ComponentCell;
using tesmo::FTransform;
using tesmo::FuzzyCovering;

class ForwardingCovering : public FuzzyCovering {
 public:
  explicit ForwardingCovering(const CountedPtr<FuzzyCovering>& inner)
      : FuzzyCovering(inner->partition), inner(inner) {}
  int count() const override { return inner->count(); }
  double membership(const int& k, double x) const override { return inner->membership(k, x); }
  int visitedThrough(double x) const override { return inner->visitedThrough(x); }

 private:
  CountedPtr<FuzzyCovering> inner;
};

std::uint64_t bits(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

std::unique_ptr<FTransform> makeTransform(int typeCode, const FTransform::Coverings& coverings) {
  if (typeCode == 1) return std::make_unique<tesmo::FTransformLukLower>(coverings);
  if (typeCode == 2) return std::make_unique<tesmo::FTransformLukUpper>(coverings);
  return std::make_unique<FTransform>(coverings);
}

struct Axis {
  unsigned length;
  double width;
  double lateral;
};

struct Case {
  int typeCode;
  std::vector<Axis> axes;
  bool specials;  // NaN of both signs, infinities, signed zeros among the samples

  std::string name() const {
    std::string s = "type" + std::to_string(typeCode);
    for (const Axis& a : axes) {
      s += "_n" + std::to_string(a.length) + "h" + std::to_string(int(a.width * 10)) + "w" +
           std::to_string(int(a.lateral * 10));
    }
    return s + (specials ? "_specials" : "");
  }
  std::vector<unsigned> extents() const {
    std::vector<unsigned> e;
    for (const Axis& a : axes) e.push_back(a.length);
    return e;
  }
  std::size_t size() const {
    std::size_t n = 1;
    for (const Axis& a : axes) n *= a.length;
    return n;
  }
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name(); }

// A transform over the library's coverings and its twin over forwarding ones.
struct Twins {
  explicit Twins(const Case& c) {
    FTransform::Coverings own, forwarded;
    for (const Axis& a : c.axes) {
      CountedPtr<FuzzyCovering> covering(
          tesmo::makeCovering(a.length, a.width, a.lateral, c.typeCode));
      own.push_back(covering);
      forwarded.push_back(CountedPtr<FuzzyCovering>(new ForwardingCovering(covering)));
    }
    direct = makeTransform(c.typeCode, own);
    reference = makeTransform(c.typeCode, forwarded);
  }
  std::unique_ptr<FTransform> direct;
  std::unique_ptr<FTransform> reference;
};

std::vector<double> samplesFor(const Case& c, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> value(-1.5, 2.5);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double specials[] = {nan, -nan, inf, -inf, 0.0, -0.0, 1e300, -1e300};
  std::vector<double> v(c.size());
  for (double& x : v) x = c.specials && rng() % 4 == 0 ? specials[rng() % 8] : value(rng);
  return v;
}

// The grid positions in storage order, last axis fastest.
std::vector<std::vector<double>> gridPoints(const Case& c, const std::vector<double>& values) {
  std::vector<std::vector<double>> points;
  std::vector<unsigned> at(c.axes.size(), 0);
  for (std::size_t k = 0; k < c.size(); ++k) {
    std::vector<double> p;
    for (unsigned i : at) p.push_back(double(i));
    p.push_back(values[k]);
    points.push_back(p);
    for (std::size_t d = at.size(); d-- > 0;) {
      if (++at[d] < c.axes[d].length) break;
      at[d] = 0;
    }
  }
  return points;
}

void expectSameCells(FTransform& a, FTransform& b) {
  ASSERT_EQ(a.components.extents(), b.components.extents());
  auto j = b.components.begin();
  std::size_t k = 0;
  for (auto i = a.components.begin(); i != a.components.end(); ++i, ++j, ++k) {
    const ComponentCell& x = *i;
    const ComponentCell& y = *j;
    EXPECT_EQ(bits(x.accumulator), bits(y.accumulator)) << "cell " << k;
    EXPECT_EQ(bits(x.weightSum), bits(y.weightSum)) << "cell " << k;
    EXPECT_EQ(bits(x.value), bits(y.value)) << "cell " << k;
    EXPECT_EQ(x.computed, y.computed) << "cell " << k;
  }
}

void expectSameState(const FTransform& a, const FTransform& b) {
  ASSERT_EQ(a.point.size(), b.point.size());
  for (std::size_t i = 0; i < a.point.size(); ++i)
    EXPECT_EQ(bits(a.point[i]), bits(b.point[i])) << "point value " << i;
  EXPECT_EQ(a.index, b.index);
  EXPECT_EQ(a.iterationDone, b.iterationDone);
}

void expectSameValues(const std::vector<double>& a, const std::vector<double>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(bits(a[i]), bits(b[i])) << "position " << i;
}

class DirectWalkTest : public ::testing::TestWithParam<Case> {
 protected:
  void feedReference(Twins& t, const std::vector<double>& values) {
    t.reference->reset();
    for (const auto& p : gridPoints(GetParam(), values)) t.reference->addPoint(p);
    t.reference->computeComponents();
  }
};

TEST_P(DirectWalkTest, PointByPointMatchesTheVirtualWalk) {
  Twins t(GetParam());
  const std::vector<double> values = samplesFor(GetParam(), 11);
  t.direct->reset();
  for (const auto& p : gridPoints(GetParam(), values)) t.direct->addPoint(p);
  t.direct->computeComponents();
  feedReference(t, values);
  expectSameCells(*t.direct, *t.reference);
  expectSameState(*t.direct, *t.reference);

  // The inverse, also between the grid positions (inside the domain) and
  // with a longer point.
  std::mt19937 rng(12);
  const double lastX = GetParam().axes[0].length - 1.0;
  for (const auto& p : gridPoints(GetParam(), values)) {
    std::vector<double> q = p;
    if (rng() % 2 == 0 && q[0] + 1 <= lastX) q[0] += 0.25 * (rng() % 4);
    if (rng() % 3 == 0) q.push_back(7.0);
    EXPECT_EQ(bits(t.direct->inverse(q)), bits(t.reference->inverse(q)));
    expectSameState(*t.direct, *t.reference);
  }
}

TEST_P(DirectWalkTest, GridMatchesPointByPoint) {
  Twins t(GetParam());
  const std::vector<double> values = samplesFor(GetParam(), 21);
  t.direct->reset();
  t.direct->addGrid(GetParam().extents(), values.data());
  t.direct->computeComponents();
  feedReference(t, values);
  expectSameCells(*t.direct, *t.reference);
  expectSameState(*t.direct, *t.reference);

  std::vector<double> fromGrid(values.size(), -1.0), pointByPoint;
  t.direct->inverseGrid(GetParam().extents(), fromGrid.data());
  for (auto p : gridPoints(GetParam(), values)) {
    p.back() = 0.0;
    pointByPoint.push_back(t.reference->inverse(p));
  }
  expectSameValues(fromGrid, pointByPoint);
  expectSameState(*t.direct, *t.reference);
}

// The reference may take the grid too: for a class it does not know, the
// grid goes point by point through the virtual operations.
TEST_P(DirectWalkTest, GridOverForeignCoveringsMatchesPointByPoint) {
  Twins t(GetParam());
  const std::vector<double> values = samplesFor(GetParam(), 31);
  t.direct->reset();
  for (const auto& p : gridPoints(GetParam(), values)) t.direct->addPoint(p);
  t.direct->computeComponents();
  t.reference->reset();
  t.reference->addGrid(GetParam().extents(), values.data());
  t.reference->computeComponents();
  expectSameCells(*t.direct, *t.reference);
  expectSameState(*t.direct, *t.reference);
}

std::vector<Case> walkCases() {
  std::vector<Case> cases;
  for (int typeCode : {3, 1, 2}) {
    for (bool specials : {false, true}) {
      cases.push_back({typeCode, {{41, 4, 2}}, specials});
      cases.push_back({typeCode, {{30, 0.7, 1}}, specials});
      cases.push_back({typeCode, {{1, 1, 1}}, specials});
      cases.push_back({typeCode, {{23, 4, 2}, {17, 2.5, 3.7}}, specials});
      cases.push_back({typeCode, {{19, 0.5, 0}, {12, 3, 0.5}}, specials});
      cases.push_back({typeCode, {{9, 1, 1}, {33, 7, 9}}, specials});
      cases.push_back({typeCode, {{2, 1.3, 4}, {2, 16, 16}}, specials});
      // Widths whose rounding bites at the ends of elements: samples on
      // nodes, the domain's end on the last element's rounded end, slopes
      // a whole number of elements wide as written in decimals.
      cases.push_back({typeCode, {{60, 0.7, 2.1}}, specials});
      cases.push_back({typeCode, {{64, 0.7, 0}}, specials});
      cases.push_back({typeCode, {{64, 0.7, 0}, {3, 1, 0}}, specials});
      cases.push_back({typeCode, {{50, 2.8, 16.8}, {40, 1.0 / 3, 1}}, specials});
    }
  }
  // Slopes so wide that a walk visits more functions than the direct walk
  // keeps: those points take the virtual walk within the same grid.
  cases.push_back({1, {{70, 0.5, 40}}, false});
  cases.push_back({2, {{25, 0.5, 40}, {6, 1, 1}}, true});
  cases.push_back({1, {{6, 1, 1}, {25, 0.5, 40}}, true});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Shapes, DirectWalkTest, ::testing::ValuesIn(walkCases()),
                         [](const auto& info) { return info.param.name(); });

// Records the visits: a class that the engine does not know keeps its own
// operations also in a grid.
class RecordingTransform : public FTransform {
 public:
  using FTransform::FTransform;
  void accumulate(double degree) override {
    visits.push_back({index, degree});
    FTransform::accumulate(degree);
  }
  std::vector<std::pair<std::vector<int>, double>> visits;
};

TEST(GridTest, SubclassOperationsRunForEveryPoint) {
  const FTransform::Coverings coverings = {
      CountedPtr<FuzzyCovering>(tesmo::makeCovering(5, 2, 0, 3)),
      CountedPtr<FuzzyCovering>(tesmo::makeCovering(3, 1, 0, 3))};
  const std::vector<double> values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  RecordingTransform byGrid(coverings), byPoint(coverings);
  byGrid.addGrid({5, 3}, values.data());
  std::size_t k = 0;
  for (unsigned x = 0; x < 5; ++x)
    for (unsigned y = 0; y < 3; ++y) byPoint.addPoint({double(x), double(y), values[k++]});
  ASSERT_FALSE(byGrid.visits.empty());
  EXPECT_EQ(byGrid.visits, byPoint.visits);
}

TEST(GridTest, WrongNumberOfExtentsThrowsAndAddsNothing) {
  FTransform t({CountedPtr<FuzzyCovering>(tesmo::makeCovering(5, 2, 0, 3))});
  t.reset();
  const double values[] = {1, 2, 3, 4, 5, 6};
  for (const std::vector<unsigned>& extents :
       {std::vector<unsigned>{}, std::vector<unsigned>{5, 1}}) {
    try {
      t.addGrid(extents, values);
      FAIL() << "no exception";
    } catch (const std::range_error& e) {
      EXPECT_STREQ(e.what(), "Bad data dimension.");
    }
    double out[6] = {0};
    EXPECT_THROW(t.inverseGrid(extents, out), std::range_error);
  }
  for (auto it = t.components.begin(); it != t.components.end(); ++it)
    EXPECT_EQ((*it).weightSum, 0.0);
}

TEST(GridTest, EmptyGridChangesNothing) {
  FTransform t({CountedPtr<FuzzyCovering>(tesmo::makeCovering(5, 2, 0, 3))});
  t.reset();
  t.addPoint({1, 3.0});
  double out = -1.0;
  t.addGrid({0}, nullptr);
  t.inverseGrid({0}, &out);
  EXPECT_EQ(out, -1.0);
  EXPECT_EQ(t.point, (std::vector<double>{1, 3.0}));
  EXPECT_EQ(t.components.element({0}).weightSum, 0.5);
}

// Of two NaNs a sum may give either; the engine gives the NaN of the term
// being added, on every walk. The signs tell the two apart.
class NaNChoiceTest : public ::testing::TestWithParam<bool> {
 protected:
  FTransform::Coverings coverings() const {
    CountedPtr<FuzzyCovering> own(tesmo::makeCovering(5, 2, 0, 3));
    if (!GetParam()) return {own};
    return {CountedPtr<FuzzyCovering>(new ForwardingCovering(own))};
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
};

TEST_P(NaNChoiceTest, AccumulationKeepsTheTermsNaN) {
  FTransform t(coverings());
  t.reset();
  t.addPoint({0, nan});
  t.addPoint({0, -nan});
  EXPECT_TRUE(std::signbit(t.components.element({0}).accumulator));
  t.addPoint({0, nan});
  EXPECT_FALSE(std::signbit(t.components.element({0}).accumulator));
  t.computeComponents();
  EXPECT_TRUE(std::isnan(t.components.element({0}).value));
}

TEST_P(NaNChoiceTest, InverseKeepsTheTermsNaN) {
  FTransform t(coverings());
  const double values[] = {nan, -nan, 0.0};
  for (int k = 0; k < 3; ++k) {
    t.components.element({k}).value = values[k];
    t.components.element({k}).computed = true;
  }
  const double s = t.inverse({1, 0});  // functions 0 and 1, degree 0.5 each
  EXPECT_TRUE(std::isnan(s));
  EXPECT_TRUE(std::signbit(s));
  double grid[5];
  t.inverseGrid({5}, grid);
  EXPECT_TRUE(std::signbit(grid[1]));
}

INSTANTIATE_TEST_SUITE_P(Walks, NaNChoiceTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Virtual" : "Direct"; });

}  // namespace
