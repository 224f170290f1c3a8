// Positions at the ends of partition elements, where rounding of the nodes
// bites: every sample reaches the basic functions that cover it, the end of
// the domain lies in the last element, and the results are those of the
// definitions at widths such as 0.7, 2.8 and 1/3.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "case_names.h"
#include "definition_oracle.h"
#include "fuzzy_covering.h"
#include "library_calls.h"
#include "libftransform.h"
#include "matrix_helpers.h"

namespace {


std::vector<double> uniformSamples(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<double> v(n);
  for (double& x : v) x = unit(rng);
  return v;
}

// A vector or a picture (rows or columns 1: a vector) with its widths.
struct Shape {
  unsigned rows, columns;
  double h[2];
  double l[2];
};

bool isVector(const Shape& s) { return s.rows == 1 || s.columns == 1; }
unsigned length(const Shape& s) { return s.rows * s.columns; }

// The library's own count of the components.
int componentCount(const Shape& s, int t) {
  if (isVector(s)) return tesmo::countComponents(length(s), s.h[0], s.l[0], t);
  // The picture path takes whole node distances.
  const double h[] = {t == 0 ? std::trunc(s.h[0]) : s.h[0], t == 0 ? std::trunc(s.h[1]) : s.h[1]};
  return tesmo::countComponentsX(s.columns, h, s.l, t) *
         tesmo::countComponentsY(s.rows, h, s.l, t);
}

// The call as the definition oracle takes it.
vbxoracle::Call oracleCall(const Shape& s, int t) {
  return librarycalls::callOf(t, s.rows, s.columns, s.h, s.l);
}

std::vector<double> direct(const Shape& s, int t, const std::vector<double>& f) {
  return librarycalls::direct(oracleCall(s, t), f);
}

std::vector<double> filter(const Shape& s, int t, const std::vector<double>& f) {
  return librarycalls::filter(oracleCall(s, t), f);
}

// A named call of one type code, for the tables below.
struct ShapeCase {
  std::string name;
  Shape shape;
  int typeCode;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// ---------------------------------------------------------------------------
// A filter of a constant gives the constant (type codes 0 and 3).


class ConstantFilter : public testing::TestWithParam<ShapeCase> {};

TEST_P(ConstantFilter, GivesTheConstantAtEverySample) {
  const ShapeCase& c = GetParam();
  const std::vector<double> ones(length(c.shape), 1.0);
  const std::vector<double> y = filter(c.shape, c.typeCode, ones);
  for (std::size_t i = 0; i < y.size(); ++i) ASSERT_NEAR(y[i], 1.0, 1e-12) << "sample " << i;
}

std::vector<ShapeCase> constantCases() {
  std::vector<ShapeCase> cases = {
      {"Ones10Width0_6", {1, 10, {0.6, 0}, {0, 0}}, 3},
      {"Ones50Width2_8", {1, 50, {2.8, 0}, {0, 0}}, 3},
      {"Ones50Width2_8Type0", {1, 50, {2.8, 0}, {0, 0}}, 0},
      {"Column200Width0_7", {200, 1, {0.7, 0}, {0, 0}}, 3},
      {"Picture40x40Width1_2And1", {40, 40, {1.2, 1}, {0, 0}}, 3},
      {"Picture40x40Width2_8And0_7", {40, 40, {2.8, 0.7}, {0, 0}}, 3},
      {"Picture40x40Width1_4AndThird", {40, 40, {1.4, 1.0 / 3}, {0, 0}}, 3},
      {"Picture64x3Width1And0_7", {64, 3, {1, 0.7}, {0, 0}}, 3},
      {"Picture40x40Width2_8And1_2Type0", {40, 40, {2.8, 1.2}, {0, 0}}, 0},
  };
  // Every width from 0.3 to 5 in steps of 0.01 on 200 samples; 63 of them
  // once lost samples on a node.
  for (int i = 30; i <= 500; ++i) {
    const double h = i / 100.0;
    cases.push_back({"Ones200Width" + case_names::numberName(h), {1, 200, {h, 0}, {0, 0}}, 3});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(
    FractionalWidths, ConstantFilter, testing::ValuesIn(constantCases()),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// 1:10 at width 1/3: every sample is alone under the triangle of its node, so
// the filter gives the data back.
TEST(NodeSamples, AThirdGivesTheDataBack) {
  std::vector<double> f(10);
  for (int i = 0; i < 10; ++i) f[i] = i + 1;
  const std::vector<double> y = filter(Shape{1, 10, {1.0 / 3, 0}, {0, 0}}, 3, f);
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(y[i], f[i], 1e-12) << "sample " << i;
}

// ---------------------------------------------------------------------------
// Every triangle degree: the two of a position sum to 1, and a position on a
// node gives that node's function 1.

class TriangleDegrees : public testing::TestWithParam<double> {};

TEST_P(TriangleDegrees, SumToOneAndAreOneOnANode) {
  const double h = GetParam();
  const unsigned n = 300;
  const refptr::CountedPtr<tesmo::FuzzyCovering> covering(tesmo::makeCovering(n, h, 0.0, 3));
  const tesmo::Partition& p = *covering->partition;
  for (unsigned i = 0; i < n; ++i) {
    const double x = i;
    const int c = p.elementIndex(x);
    ASSERT_GE(c, 0);
    ASSERT_LT(c, p.elementCount() > 0 ? p.elementCount() : 1);
    const double sum = covering->membership(c, x) + covering->membership(c + 1, x);
    EXPECT_NEAR(sum, 1.0, 4e-16) << "position " << i;
    const int k = static_cast<int>(std::lround(x / h));
    if (p.node(k) == x) {
      EXPECT_EQ(covering->membership(k, x), 1.0) << "node " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(RoundedWidths, TriangleDegrees,
                         testing::Values(0.6, 0.7, 1.4, 2.8, 1.0 / 3, 1.2, 2.3, 0.3, 0.1, 4.6),
                         [](const testing::TestParamInfo<double>& info) {
                           return "Width" + case_names::numberName(info.param);
                         });

// ---------------------------------------------------------------------------
// Components and filters against the definitions, on data in [0, 1].


class AgainstDefinition : public testing::TestWithParam<ShapeCase> {};

TEST_P(AgainstDefinition, ComponentsAndFilter) {
  const ShapeCase& c = GetParam();
  const std::vector<double> f = uniformSamples(length(c.shape), 20261227u);
  const vbxoracle::Call call = oracleCall(c.shape, c.typeCode);
  const std::vector<double> components = direct(c.shape, c.typeCode, f);
  EXPECT_EQ(vbxoracle::checkDirect(call, f.data(), components.data()), "");
  // The filter is the inverse of the call's own components.
  const std::vector<double> y = filter(c.shape, c.typeCode, f);
  EXPECT_EQ(vbxoracle::checkInverse(call, components.data(), y.data()), "");
}

std::vector<ShapeCase> definitionCases() {
  std::vector<ShapeCase> cases;
  const double widths[] = {0.6, 0.7, 1.4, 2.8, 1.0 / 3, 1.2, 2.3, 4.6};
  for (double h : widths)
    for (int t : {0, 3}) {
      const std::string suffix = case_names::numberName(h) + "Type" + std::to_string(t);
      cases.push_back({"Vector200Width" + suffix, {1, 200, {h, 0}, {0, 0}}, t});
      // The picture path needs widths of at least 1.
      if (t == 3 || h >= 1)
        cases.push_back({"Picture40x31Width" + suffix, {40, 31, {h, 2.8}, {0, 0}}, t});
    }
  // Lateral widths a whole number of element widths as written in decimals
  // (2.1 / 0.7 is 3.0000000000000004) or as computed, and others.
  const struct {
    const char* name;
    double h, l;
  } lateral[] = {{"0_7Lateral2_1", 0.7, 2.1},       {"0_6Lateral16_8", 0.6, 16.8},
                 {"0_3Lateral0_9", 0.3, 0.9},       {"1_4Lateral4_2", 1.4, 4.2},
                 {"2_8Lateral8_4", 2.8, 8.4},       {"ThirdLateral1", 1.0 / 3, 1.0},
                 {"0_7LateralThrice", 0.7, 0.7 * 3}, {"0_6LateralTwice", 0.6, 0.6 * 2},
                 {"1_2Lateral3_6", 1.2, 3.6},       {"0_7Lateral1_5", 0.7, 1.5},
                 {"2_8Lateral1_4", 2.8, 1.4},       {"0_1Lateral0_3", 0.1, 0.3}};
  for (const auto& w : lateral)
    for (int t : {1, 2}) {
      const std::string suffix = std::string(w.name) + "Type" + std::to_string(t);
      cases.push_back({"Vector60Width" + suffix, {1, 60, {w.h, 0}, {w.l, 0}}, t});
      cases.push_back({"Column200Width" + suffix, {200, 1, {w.h, 0}, {w.l, 0}}, t});
      cases.push_back({"Picture30x23Width" + suffix, {30, 23, {w.h, 0.7}, {w.l, 2.1}}, t});
    }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(
    RoundedWidths, AgainstDefinition, testing::ValuesIn(definitionCases()),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// The end of the domain in the last element: with lateral width 0 the count
// equals the element count, and the last sample once went one past it.

class DomainEnd : public testing::TestWithParam<int> {};

TEST_P(DomainEnd, VectorLastSampleReachesTheLastComponent) {
  const int t = GetParam();
  const Shape s{1, 64, {0.7, 0}, {0, 0}};
  ASSERT_EQ(componentCount(s, t), 90);  // ceil(63 / 0.7), and 90 * 0.7 < 63
  const std::vector<double> half(64, 0.5);
  const std::vector<double> c = direct(s, t, half);
  // With lateral width 0 each function is 1 on its own element; an element
  // of width 0.7 holds at most one sample, and the last holds sample 63.
  const double unreached = t == 1 ? 1.0 : 0.0;
  int reached = 0;
  for (double v : c) {
    EXPECT_TRUE(v == 0.5 || v == unreached) << v;
    reached += v == 0.5;
  }
  EXPECT_EQ(reached, 64);
  EXPECT_EQ(c.back(), 0.5);
  for (double v : filter(s, t, half)) EXPECT_EQ(v, 0.5);
}

TEST_P(DomainEnd, PictureLastRowStaysInItsColumn) {
  const int t = GetParam();
  // 64 rows at width 0.7, 3 columns at width 1: columns 0 and 1 lie in the
  // element of x-function 0 (a node belongs to the element on its left),
  // column 2 in that of x-function 1.
  const Shape s{64, 3, {1, 0.7}, {0, 0}};
  ASSERT_EQ(componentCount(s, t), 2 * 90);
  std::vector<double> f(64 * 3);
  const double columnValue[] = {0.25, 0.25, 0.75};
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 64; ++y) f[x * 64 + y] = columnValue[x];
  const std::vector<double> c = direct(s, t, f);
  const double unreached = t == 1 ? 1.0 : 0.0;
  for (int i = 0; i < 2; ++i) {
    const double own = i == 0 ? 0.25 : 0.75;
    int reached = 0;
    for (int j = 0; j < 90; ++j) {
      const double v = c[i * 90 + j];
      EXPECT_TRUE(v == own || v == unreached) << "component " << i << "," << j << ": " << v;
      reached += v == own;
    }
    EXPECT_EQ(reached, 64) << "x-function " << i;
    EXPECT_EQ(c[i * 90 + 89], own) << "x-function " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(LateralWidthZero, DomainEnd, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                           return info.param == 1 ? std::string("Lower") : std::string("Upper");
                         });

// ---------------------------------------------------------------------------
// Points outside the domain, given to a transform directly, reach no
// component: the walk never indexes a cell outside the component array.

struct OutsideCase {
  std::string name;
  int typeCode;
  double lateral;
  double x;
};

void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }

class OutsideTheDomain : public testing::TestWithParam<OutsideCase> {};

TEST_P(OutsideTheDomain, PointReachesNoComponent) {
  const OutsideCase& c = GetParam();
  const double h = 2.0;
  const double l = c.lateral;
  refptr::CountedPtr<tesmo::FTransform> t = tesmo::makeFTransform(1, 5, &h, &l, c.typeCode);
  t->reset();
  std::vector<tesmo::ComponentCell> before;
  for (auto it = t->components.begin(); it != t->components.end(); ++it) before.push_back(*it);
  t->addPoint({c.x, 0.25});
  std::size_t k = 0;
  for (auto it = t->components.begin(); it != t->components.end(); ++it, ++k) {
    EXPECT_EQ((*it).accumulator, before[k].accumulator) << "component " << k;
    EXPECT_EQ((*it).weightSum, before[k].weightSum) << "component " << k;
  }
  t->computeComponents();
  const double start = c.typeCode == 2 ? 1.0 : 0.0;
  EXPECT_EQ(t->inverse({c.x}), start);
}

INSTANTIATE_TEST_SUITE_P(
    FarPositions, OutsideTheDomain,
    testing::Values(OutsideCase{"StandardLeft", 3, 0, -7}, OutsideCase{"StandardRight", 3, 0, 11},
                    OutsideCase{"LowerLeft", 1, 0, -7}, OutsideCase{"LowerRight", 1, 0, 11},
                    OutsideCase{"UpperRightWithSlopes", 2, 1, 15},
                    OutsideCase{"UpperLeftWithSlopes", 2, 1, -9}),
    [](const testing::TestParamInfo<OutsideCase>& info) { return info.param.name; });

}  // namespace
