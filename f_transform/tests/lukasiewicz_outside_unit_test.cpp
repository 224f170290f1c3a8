// The Lukasiewicz algebra (type codes 1 and 2) on data and components
// outside [0, 1], through the library's entry points: there a function that
// a walk reaches with degree 0 still moves a value, so the values show
// exactly which functions each walk reaches, and on a picture whether the
// t-norm of the axis degrees is clamped at 0. Cases worked out by hand, and
// drawn cases held against the definition oracle.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "definition_oracle.h"
#include "library_calls.h"
#include "lukasiewicz_outside_unit_cases.h"

namespace {

using outside_unit::expectValues;
using outside_unit::HandCase;

template <class Case>
vbxoracle::Call oracleCall(const Case& c) {
  return librarycalls::callOf(c.typeCode, c.rows, c.columns, c.widths, c.laterals);
}

class OutsideUnitByHand : public testing::TestWithParam<HandCase> {};

TEST_P(OutsideUnitByHand, Components) {
  const HandCase& c = GetParam();
  expectValues(librarycalls::direct(oracleCall(c), c.samples), c.components, c.exact);
}

TEST_P(OutsideUnitByHand, Filter) {
  const HandCase& c = GetParam();
  expectValues(librarycalls::filter(oracleCall(c), c.samples), c.filtered, c.exact);
}

INSTANTIATE_TEST_SUITE_P(Cases, OutsideUnitByHand, testing::ValuesIn(outside_unit::handCases()),
                         [](const testing::TestParamInfo<HandCase>& info) {
                           return std::string(info.param.name);
                         });

// --- The inverse of given components outside [0, 1] ------------------------------------

struct InverseCase {
  const char* name;
  int typeCode;
  unsigned rows, columns;
  double widths[2], laterals[2];
  std::vector<double> components;
  std::vector<double> values;  // by hand
};

void PrintTo(const InverseCase& c, std::ostream* os) { *os << c.name; }

// h = 1, w = 1 over 0 .. 3: the runs of the hand cases, x = 0: 0 (1), 1 (1);
// x >= 1: x - 1 (0), x (1), x + 1 (1), stopping at x + 2 (0).
// Lower, C = 0.25 0.5 2 0.75 0.5: max(0, T(d, C)):
//   0: max(0.25, 0.5) = 0.5 (a walk that went on to 2 would add T(0, 2) = 1)
//   1: max(T(0, 0.25), 0.5, 2) = 2;  2: max(T(0, 0.5), 2, 0.75) = 2
//   3: max(T(0, 2) = 1, 0.75, 0.5) = 1 (the visit at 0)
// Upper, C = 0.75 0.5 -0.75 0.375 0.5: min(1, R(d, C)):
//   0: min(0.75, 0.5) = 0.5 (going on to 2 would add R(0, -0.75) = 0.25)
//   1: min(R(0, 0.75), 0.5, -0.75) = -0.75;  2: min(1, -0.75, 0.375) = -0.75
//   3: min(R(0, -0.75) = 0.25, 0.375, 0.5) = 0.25 (the visit at 0)
// The picture of the hand cases (x: h = 1, w = 2; y: h = 1, w = 1), every
// component 0.5 but (0, 0) and (4, 0). s01 reaches (0, 0) with a + b - 1 =
// -1/2, s11 with -1 and (4, 0) with -1/2; clamped, all three are degree 0.
// Lower, (0, 0) 1.75, (4, 0) 1.25:
//   s00: T(1/2, 1.75) = 1.25;  s01: max(T(0, 1.75) = 0.75, T(1, 0.5)) = 0.75
//   (unclamped T(-1/2, 1.75) = 0.25: 0.5);  s10: max(T(0, 1.75), T(1/2, 1.25),
//   T(1, 0.5)) = 0.75;  s11: max(T(0, 1.75), T(0, 1.25) = 0.25, 0.5) = 0.75
//   (unclamped T(-1, 1.75) = 0: 0.5)
// Upper, (0, 0) -0.75, (4, 0) -0.25:
//   s00: R(1/2, -0.75) = -0.25;  s01: min(R(0, -0.75) = 0.25, R(1, 0.5)) = 0.25
//   (unclamped R(-1/2, -0.75) = 0.75: 0.5);  s10: min(R(0, -0.75), R(1/2, -0.25),
//   0.5) = 0.25;  s11: min(R(0, -0.75), R(0, -0.25) = 0.75, 0.5) = 0.25
//   (unclamped R(-1, -0.75) = 1: 0.5)
std::vector<double> pictureComponents(double at00, double at40) {
  std::vector<double> c(15, 0.5);
  c[0] = at00;
  c[12] = at40;  // (4, 0) at 4 * 3 + 0
  return c;
}

const InverseCase kInverseCases[] = {
    {"VectorH1W1Lower", 1, 1, 4, {1, 1}, {1, 1}, {0.25, 0.5, 2, 0.75, 0.5}, {0.5, 2, 2, 1}},
    {"VectorH1W1Upper", 2, 1, 4, {1, 1}, {1, 1}, {0.75, 0.5, -0.75, 0.375, 0.5},
     {0.5, -0.75, -0.75, 0.25}},
    {"PictureLower", 1, 2, 2, {1, 1}, {2, 1}, pictureComponents(1.75, 1.25),
     {1.25, 0.75, 0.75, 0.75}},
    {"PictureUpper", 2, 2, 2, {1, 1}, {2, 1}, pictureComponents(-0.75, -0.25),
     {-0.25, 0.25, 0.25, 0.25}},
};

class OutsideUnitInverseByHand : public testing::TestWithParam<InverseCase> {};

TEST_P(OutsideUnitInverseByHand, Values) {
  const InverseCase& c = GetParam();
  expectValues(librarycalls::inverse(oracleCall(c), c.components), c.values, true);
}

INSTANTIATE_TEST_SUITE_P(Cases, OutsideUnitInverseByHand, testing::ValuesIn(kInverseCases),
                         [](const testing::TestParamInfo<InverseCase>& info) {
                           return std::string(info.param.name);
                         });

// --- Drawn cases against the definition oracle ---------------------------------------------

struct DrawnCase {
  const char* name;
  unsigned rows, columns;
  double widths[2], laterals[2];
  unsigned seed;
};

void PrintTo(const DrawnCase& c, std::ostream* os) { *os << c.name; }

// Values around [0, 1]: uniform in [-1, 2], every third one of -0.5, 1.5,
// 0.25 (so that terms tie and degrees of 0 decide).
std::vector<double> drawn(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> around(-1.0, 2.0);
  const double picks[] = {-0.5, 1.5, 0.25};
  std::vector<double> v(n);
  for (std::size_t k = 0; k < n; ++k) v[k] = k % 3 == 0 ? picks[rng() % 3] : around(rng);
  return v;
}

// Widths where the rounding bites (w / h just above a whole number, nodes
// on whole positions, w below h so that a walk stops inside an element,
// w = 0), pictures whose axes' degrees often sum below 1, and lateral widths
// of 40 elements, whose runs are longer than the engine's direct walk keeps
// (it hands those to the walk over the virtual operations); 23.1 / 0.7 is
// 33.00000000000001, so m = 34 and on the nodes 7, 14, ... the second
// function's degree rounds to 0, short of the plateau.
const DrawnCase kDrawnCases[] = {
    {"VectorH0_7W2_1", 1, 60, {0.7, 0.7}, {2.1, 2.1}, 1},
    {"VectorH1_4W0_7", 1, 50, {1.4, 1.4}, {0.7, 0.7}, 2},
    {"VectorH2_8W1_4", 50, 1, {2.8, 2.8}, {1.4, 1.4}, 3},
    {"VectorHThirdWHalf", 1, 30, {1.0 / 3, 1.0 / 3}, {0.5, 0.5}, 4},
    {"VectorH0_7W0", 1, 64, {0.7, 0.7}, {0, 0}, 5},
    {"VectorH0_5W20", 1, 30, {0.5, 0.5}, {20, 20}, 6},
    {"PictureH0_7x1_1W1_3x0_6", 9, 11, {0.7, 1.1}, {1.3, 0.6}, 7},
    {"PictureH1x2_1W0_5x3_5", 12, 8, {1, 2.1}, {0.5, 3.5}, 8},
    {"PictureH1_4x0_7W0_7x2_1", 10, 10, {1.4, 0.7}, {0.7, 2.1}, 9},
    {"PictureH1x0_9W40x1_2", 4, 6, {1, 0.9}, {40, 1.2}, 10},
    {"PictureH0_6x1W0_9x40", 5, 3, {0.6, 1}, {0.9, 40}, 11},
    {"VectorH0_7W23_1", 1, 30, {0.7, 0.7}, {23.1, 23.1}, 12},
    {"PictureH0_7x1W23_1x0_5", 4, 16, {0.7, 1}, {23.1, 0.5}, 13},
};

struct DrawnRun {
  vbxoracle::Call call;
  std::vector<double> samples, given;
};

DrawnRun drawnRun(const DrawnCase& c, int typeCode) {
  DrawnRun r;
  r.call = librarycalls::callOf(typeCode, c.rows, c.columns, c.widths, c.laterals);
  const vbxoracle::Extents e = vbxoracle::componentExtents(r.call);
  r.samples = drawn(std::size_t{c.rows} * c.columns, c.seed);
  r.given = drawn(static_cast<std::size_t>(e.x * e.y), c.seed + 1000);
  return r;
}

class OutsideUnitAgainstOracle
    : public testing::TestWithParam<std::tuple<DrawnCase, int>> {};

TEST_P(OutsideUnitAgainstOracle, DirectFilterAndInverse) {
  const DrawnRun r = drawnRun(std::get<0>(GetParam()), std::get<1>(GetParam()));
  const vbxoracle::Extents e = vbxoracle::componentExtents(r.call);
  const std::size_t n = r.samples.size(), k = static_cast<std::size_t>(e.x * e.y);
  const vbxoracle::Tally before = vbxoracle::tally();

  const std::vector<double> components = librarycalls::direct(r.call, r.samples);
  const std::vector<double> filtered = librarycalls::filter(r.call, r.samples);
  const std::vector<double> inverse = librarycalls::inverse(r.call, r.given);
  EXPECT_EQ(vbxoracle::checkDirect(r.call, r.samples.data(), components.data()), "");
  EXPECT_EQ(vbxoracle::checkInverse(r.call, components.data(), filtered.data()), "");
  EXPECT_EQ(vbxoracle::checkInverse(r.call, r.given.data(), inverse.data()), "");
  // Every value was held against the walk's terms.
  EXPECT_EQ(vbxoracle::tally().reachCompared - before.reachCompared, k + 2 * n);
}

INSTANTIATE_TEST_SUITE_P(Cases, OutsideUnitAgainstOracle,
                         testing::Combine(testing::ValuesIn(kDrawnCases), testing::Values(1, 2)),
                         [](const testing::TestParamInfo<std::tuple<DrawnCase, int>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == 1 ? "Lower" : "Upper");
                         });

}  // namespace
