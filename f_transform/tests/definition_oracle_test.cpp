// The definition oracle on small cases worked out by hand: it must take the
// right values and refuse wrong ones, or a broken oracle would let every
// test and fuzz run that uses it pass.
#include "definition_oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using vbxoracle::Call;

Call vectorCall(int typeCode, unsigned n, double h, double lateral = 0.0) {
  Call c;
  c.typeCode = typeCode;
  c.rows = 1;
  c.columns = n;
  c.widths[0] = h;
  c.laterals[0] = lateral;
  return c;
}

Call pictureCall(int typeCode, unsigned rows, unsigned columns, double hx, double hy,
                 double lx = 0.0, double ly = 0.0) {
  Call c;
  c.typeCode = typeCode;
  c.rows = rows;
  c.columns = columns;
  c.widths[0] = hx;
  c.widths[1] = hy;
  c.laterals[0] = lx;
  c.laterals[1] = ly;
  return c;
}

std::vector<double> with(std::vector<double> v, std::size_t k, double value) {
  v[k] = value;
  return v;
}

// --- Direct transform: accepted and refused components ---------------------------------

struct DirectCase {
  const char* name;
  Call call;
  std::vector<double> samples;
  std::vector<double> right;  // the components by hand
  std::size_t wrongAt;        // a component to spoil
  double wrongValue;
};

void PrintTo(const DirectCase& c, std::ostream* os) { *os << c.name; }

class OracleDirect : public testing::TestWithParam<DirectCase> {};

TEST_P(OracleDirect, TakesTheHandValuesAndRefusesASpoiledOne) {
  const DirectCase& c = GetParam();
  const vbxoracle::Extents e = vbxoracle::componentExtents(c.call);
  ASSERT_EQ(static_cast<std::size_t>(e.x * e.y), c.right.size());
  EXPECT_EQ(vbxoracle::checkDirect(c.call, c.samples.data(), c.right.data()), "");
  const std::vector<double> wrong = with(c.right, c.wrongAt, c.wrongValue);
  EXPECT_NE(vbxoracle::checkDirect(c.call, c.samples.data(), wrong.data()), "");
}

// Triangles over 0 .. 4 with h = 2 (nodes 0, 2, 4): (a + b/2) / 1.5,
// (b/2 + c + d/2) / 2, (d/2 + e) / 1.5.
const DirectCase kTriangles{"Triangles", vectorCall(3, 5, 2.0), {1, 2, 3, 4, 5},
                            {4.0 / 3, 3.0, 14.0 / 3}, 1, 3.000001};
// Node distance 0.5 over 0 .. 2: the functions on 0.5 and 1.5 reach no
// sample and read 0.
const DirectCase kNoWeight{"FunctionsWithoutSamplesReadZero", vectorCall(3, 3, 0.5), {7, 8, 9},
                           {7, 0, 8, 0, 9}, 1, 9.0};
// Type code 0 on a vector is the standard algebra with its width as it is
// (nodes 0, 2.5, 5; truncated to 2, component 1 would be 2.5).
const DirectCase kVectorKernelCode{"VectorTypeCodeZeroKeepsItsWidth", vectorCall(0, 5, 2.5),
                                   {0, 0, 5, 0, 0}, {1 / 1.8, 4 / 2.4, 0}, 1, 2.5};
// x = column (first width), y = row (second width); samples x-major, the
// value x + 10 y; 3 x 3 with h = 2 along both: weights 1, 1/2, 0 per axis.
// Component (0, 0) = (0 + 1/2 + 10/2 + 11/4) / 2.25; (1, 0) = (1/2 + 2 +
// 11/4 + 12/2) / 2.25; (0, 1) = (5 + 20 + 11/4 + 21/2) / 2.25; (1, 1) =
// (11/4 + 12/2 + 21/2 + 22) / 2.25.
const DirectCase kPicture{"PictureProductOfTriangles", pictureCall(3, 3, 3, 2.0, 2.0),
                          {0, 10, 20, 1, 11, 21, 2, 12, 22},
                          {8.25 / 2.25, 38.25 / 2.25, 11.25 / 2.25, 41.25 / 2.25}, 1, 8.25 / 2.25};
// The picture kernel truncates its widths: 2.9 acts as 2.
const DirectCase kKernel{"PictureKernelTruncatesWidths", pictureCall(0, 3, 3, 2.9, 2.9),
                         {0, 10, 20, 1, 11, 21, 2, 12, 22},
                         {8.25 / 2.25, 38.25 / 2.25, 11.25 / 2.25, 41.25 / 2.25}, 2, 11.0 / 2.25};
// Trapezoids over 0 .. 9, h = 2, w = 2 (m = 1, functions 0 .. 6; K has its
// plateau on [2K - 2, 2K] and is 1/2 one position beyond either end).
// Samples 0.8 0.9 0.7 0.1 0.5 1 1 1 1 1. Lower: K = 0: min(0.8, 0.9 + 1/2);
// K = 1: min(0.8, 0.9, 0.7, 0.1 + 1/2); K = 2: min(0.9 + 1/2, 0.7, 0.1,
// 0.5, 1 + 1/2); K = 3: min(0.1 + 1/2, 0.5, 1, ...); K = 4 .. 6: 1.
const DirectCase kLower{"LukasiewiczLowerTrapezoids", vectorCall(1, 10, 2.0, 2.0),
                        {0.8, 0.9, 0.7, 0.1, 0.5, 1, 1, 1, 1, 1},
                        {0.8, 0.6, 0.1, 0.5, 1, 1, 1}, 2, 0.7};
// Upper of the same: K = 0: max(0.8, 0.9 - 1/2); K = 1: 0.9; K = 2:
// max(0.9 - 1/2, 0.7, 0.1, 0.5, 1 - 1/2) ; K = 3: max(0.1 - 1/2, 0.5, 1);
// K = 4 .. 6: 1 (K = 6 has its plateau right of the domain and reaches 9
// at 1/2: 1 - 1/2).
const DirectCase kUpper{"LukasiewiczUpperTrapezoids", vectorCall(2, 10, 2.0, 2.0),
                        {0.8, 0.9, 0.7, 0.1, 0.5, 1, 1, 1, 1, 1},
                        {0.8, 0.9, 0.7, 1, 1, 1, 0.5}, 6, 1.0};
// A node shared by two plateaus (x = 2, h = 1, w = 0.5): both functions
// have degree 1 there, so both lower components take its 0.2.
const DirectCase kSharedNode{"SampleOnANodeReachesBothPlateaus", vectorCall(1, 5, 1.0, 0.5),
                             {1, 1, 0.2, 1, 1}, {1, 1, 0.2, 0.2, 1, 1}, 3, 1.0};
// The end of the domain belongs to the last element: 63 / 0.7 gives 90
// elements although 90 * 0.7 < 63; with w = 0 the last function still has
// the last sample with degree 1. A function whose element holds a whole
// number takes 0.5, one whose element holds none stays 1.
std::vector<double> halves(std::size_t n) { return std::vector<double>(n, 0.5); }
std::vector<double> lowerOfHalves() {
  std::vector<double> v(90);
  for (int k = 0; k < 90; ++k)
    v[k] = std::floor(0.7 * (k + 1) + 1e-9) >= 0.7 * k - 1e-9 ? 0.5 : 1.0;
  return v;
}
const DirectCase kDomainEnd{"DomainEndBelongsToTheLastElement", vectorCall(1, 64, 0.7, 0.0),
                            halves(64), lowerOfHalves(), 89, 1.0};
// Two axes of trapezoids, 3 x 3 samples, h = 2 and w = 2 along both: per
// axis the functions 0, 1, 2 have the degrees (1, 1/2, 0), (1, 1, 1) and
// (0, 1/2, 1) at 0, 1, 2, and a sample's degree is max(0, a + b - 1). The
// samples are 0.9 at (0, 0), (0, 1), (1, 0), 0 at (1, 1) and 1 elsewhere;
// component (0, 0) takes 0.9 (the product of the degrees would give 0.75).
const DirectCase kPictureLower{"PictureLukasiewiczTNormOfAxes",
                               pictureCall(1, 3, 3, 2.0, 2.0, 2.0, 2.0),
                               {0.9, 0.9, 1, 0.9, 0, 1, 1, 1, 1},
                               {0.9, 0.5, 1, 0.5, 0, 0.5, 1, 0.5, 1}, 0, 0.75};

// Outside [0, 1] the functions that each walk reaches decide. h = 1, w = 1
// over 0 .. 3: from x >= 1 the walk reaches x - 1 (degree 0), x and x + 1,
// and stops at x + 2; x = 0 reaches 0 and 1. Lower, samples 0.5 -0.75 0.5
// 0.75: C0 = min(R(1, 0.5), R(0, -0.75)) = 0.25, C1 = C2 = -0.75,
// C3 = min(0.5, 0.75), C4 = 0.75. Without the visit of degree 0, C0 would
// be 0.5; a walk from 1 going on to 3 would make C3 0.25.
const std::vector<double> kOutsideSamples = {0.5, -0.75, 0.5, 0.75};
const std::vector<double> kOutsideLowerComponents = {0.25, -0.75, -0.75, 0.5, 0.75};
const DirectCase kOutsideZeroVisit{"OutsideUnitLowerTakesTheVisitOfDegreeZero",
                                   vectorCall(1, 4, 1.0, 1.0), kOutsideSamples,
                                   kOutsideLowerComponents, 0, 0.5};
const DirectCase kOutsideOneTooFar{"OutsideUnitLowerStopsAtTheFirstZeroPastThePlateau",
                                   vectorCall(1, 4, 1.0, 1.0), kOutsideSamples,
                                   kOutsideLowerComponents, 3, 0.25};
// Upper, samples 0.5 1.75 0.25 0.5: U0 = max(T(1, 0.5), T(0, 1.75)) = 0.75,
// U1 = U2 = 1.75, U3 = U4 = 0.5.
const DirectCase kOutsideUpper{"OutsideUnitUpperTakesTheVisitOfDegreeZero",
                               vectorCall(2, 4, 1.0, 1.0), {0.5, 1.75, 0.25, 0.5},
                               {0.75, 1.75, 1.75, 0.5, 0.5}, 0, 0.5};
// A picture, x: h = 1, w = 2 (runs: x = 0: 0 (1/2), 1, 2, 3 (1/2); x = 1:
// 0 (0), 1 (1/2), 2, 3, 4 (1/2)), y: h = 1, w = 1 (y = 0: 0, 1; y = 1: 0 (0),
// 1, 2). s11 reaches (0, 0) with max(0, 0 + 0 - 1) = 0: R(0, -0.75) = 0.25
// (unclamped R(-1, -0.75) = 1 and the component 1). See
// lukasiewicz_outside_unit_cases.h for the whole picture.
const DirectCase kOutsidePicture{"OutsideUnitPictureClampsTheTNormOfTheAxes",
                                 pictureCall(1, 2, 2, 1.0, 1.0, 2.0, 1.0),
                                 {0.5, -0.25, 0.25, -0.75},
                                 {0.25, 0.25, 0.25, 0.25, -0.25, -0.25, 0.25, -0.75, -0.75, 0.25,
                                  -0.75, -0.75, 0.25, -0.25, -0.25},
                                 0, 1.0};

INSTANTIATE_TEST_SUITE_P(Cases, OracleDirect,
                         testing::Values(kTriangles, kNoWeight, kVectorKernelCode, kPicture,
                                         kKernel, kLower, kUpper, kSharedNode, kDomainEnd,
                                         kPictureLower, kOutsideZeroVisit, kOutsideOneTooFar,
                                         kOutsideUpper, kOutsidePicture),
                         [](const testing::TestParamInfo<DirectCase>& info) {
                           return std::string(info.param.name);
                         });

// --- Inverse transform -------------------------------------------------------------------

struct InverseCase {
  const char* name;
  Call call;
  std::vector<double> components;
  std::vector<double> right;  // the inverse by hand
  std::size_t wrongAt;
  double wrongValue;
};

void PrintTo(const InverseCase& c, std::ostream* os) { *os << c.name; }

class OracleInverse : public testing::TestWithParam<InverseCase> {};

TEST_P(OracleInverse, TakesTheHandValuesAndRefusesASpoiledOne) {
  const InverseCase& c = GetParam();
  EXPECT_EQ(vbxoracle::checkInverse(c.call, c.components.data(), c.right.data()), "");
  const std::vector<double> wrong = with(c.right, c.wrongAt, c.wrongValue);
  EXPECT_NE(vbxoracle::checkInverse(c.call, c.components.data(), wrong.data()), "");
}

// Triangles on 0, 2, 4: the inverse at 1 and 3 is the mean of the two
// neighbouring components, at a node the node's component.
const InverseCase kTriangleInverse{"Triangles", vectorCall(3, 5, 2.0), {1, 2, 4},
                                   {1, 1.5, 2, 3, 4}, 3, 2.0};
// Lower inverse, trapezoids h = 2, w = 2 over 0 .. 9: at 3 the functions 2
// (plateau [2, 4]) and 1, 3 (1/2) give max(C2, C1 - 1/2, C3 - 1/2).
const InverseCase kLowerInverse{"LukasiewiczLowerInverse", vectorCall(1, 10, 2.0, 2.0),
                                {0.2, 0.3, 0.4, 1.0, 0.1, 0.1, 0.1},
                                {0.3, 0.3, 0.4, 0.5, 1, 1, 1, 0.5, 0.1, 0.1}, 3, 0.4};
// Upper inverse of the same components: min over K of (1 - A) + C.
const InverseCase kUpperInverse{"LukasiewiczUpperInverse", vectorCall(2, 10, 2.0, 2.0),
                                {0.2, 0.3, 0.4, 1.0, 0.1, 0.1, 0.1},
                                {0.2, 0.3, 0.3, 0.4, 0.4, 0.6, 0.1, 0.1, 0.1, 0.1}, 2, 0.4};

// Components outside [0, 1], h = 1, w = 1 over 0 .. 3 (runs as above).
// Lower, C = 0.25 0.5 2 0.75 0.5: at 3 max(T(0, 2), T(1, 0.75), T(1, 0.5)) = 1
// (the visit of degree 0; 0.75 without it); at 0 max(0.25, 0.5) = 0.5 (a
// walk going on to 2 would add T(0, 2) = 1).
const InverseCase kOutsideLowerInverse{"OutsideUnitLowerTakesTheVisitOfDegreeZero",
                                       vectorCall(1, 4, 1.0, 1.0), {0.25, 0.5, 2, 0.75, 0.5},
                                       {0.5, 2, 2, 1}, 3, 0.75};
const InverseCase kOutsideLowerInverseStop{"OutsideUnitLowerStopsAtTheFirstZero",
                                           vectorCall(1, 4, 1.0, 1.0), {0.25, 0.5, 2, 0.75, 0.5},
                                           {0.5, 2, 2, 1}, 0, 1.0};
// Upper, C = 0.75 0.5 -0.75 0.375 0.5: at 3 min(R(0, -0.75), 0.375, 0.5) = 0.25.
const InverseCase kOutsideUpperInverse{"OutsideUnitUpperTakesTheVisitOfDegreeZero",
                                       vectorCall(2, 4, 1.0, 1.0),
                                       {0.75, 0.5, -0.75, 0.375, 0.5}, {0.5, -0.75, -0.75, 0.25},
                                       3, 0.375};

INSTANTIATE_TEST_SUITE_P(Cases, OracleInverse,
                         testing::Values(kTriangleInverse, kLowerInverse, kUpperInverse,
                                         kOutsideLowerInverse, kOutsideLowerInverseStop,
                                         kOutsideUpperInverse),
                         [](const testing::TestParamInfo<InverseCase>& info) {
                           return std::string(info.param.name);
                         });

// --- The functions that a walk reaches ------------------------------------------------

struct ReachCase {
  const char* name;
  Call call;
  unsigned axis;
  long long position;
  std::vector<long long> sure, perhaps;  // by hand
};

void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class OracleReach : public testing::TestWithParam<ReachCase> {};

TEST_P(OracleReach, FunctionsByHand) {
  const ReachCase& c = GetParam();
  std::vector<long long> sure, perhaps;
  for (const vbxoracle::ReachedFunction& f :
       vbxoracle::reachedFunctions(c.call, c.axis, c.position))
    (f.sure ? sure : perhaps).push_back(f.function);
  EXPECT_EQ(sure, c.sure);
  EXPECT_EQ(perhaps, c.perhaps);
}

std::vector<long long> range(long long first, long long last) {
  std::vector<long long> v;
  for (long long k = first; k <= last; ++k) v.push_back(k);
  return v;
}

const ReachCase kReachCases[] = {
    // h = 1, w = 1: 2 lies on the node that ends element 1; function 1 has
    // degree 0 there, 2 and 3 degree 1, and 4 degree 0 ends the walk.
    {"NodeEndsTheElement", vectorCall(1, 4, 1.0, 1.0), 0, 2, {1, 2, 3}, {}},
    {"FirstPositionStopsPastThePlateau", vectorCall(2, 4, 1.0, 1.0), 0, 0, {0, 1}, {}},
    // h = 2, w = 1: 3 lies inside element 1 and its walk stops at 3, whose
    // slope rises from 3.
    {"StopInsideAnElement", vectorCall(1, 4, 2.0, 1.0), 0, 3, {1, 2}, {}},
    // w = 0: only the function of the element.
    {"NoSlopes", vectorCall(1, 10, 2.0, 0.0), 0, 5, {2}, {}},
    // On the node 4 that the plateaus of 1 and 2 share, function 2 has
    // degree 0 with w = 0 (its slope's 0 / 0 clamps to 0): found by the
    // plug-in fuzz target, which the oracle had let reach it.
    {"NoSlopesOnANode", vectorCall(1, 10, 2.0, 0.0), 0, 4, {1}, {}},
    // h = 0.7, w = 0.7 (functions 0 .. 15 over 0 .. 10): 7 lies on node 10
    // only up to rounding (10 * 0.7 in double is below 7), so element 9 or
    // 10 may hold it: function 9, of degree 0, is perhaps reached, and 12,
    // whose slope starts at 7, perhaps has a degree that is not 0.
    {"NodeOpenToRounding", vectorCall(2, 11, 0.7, 0.7), 0, 7, {10, 11}, {9, 12}},
    // h = 0.6, w = 9 (9 / 0.6 is 15 in double, m = 15): from 0 every
    // function up to 15, then on while the degree is not 0. Function 30
    // rises from 15 * 0.6 - 9, which is 0 in double but -3e-16 exactly, so
    // its degree at 0 may be 0 or not: the fuzz targets found the oracle
    // taking it as surely reached.
    {"SlopeEndRoundedAtZero", vectorCall(1, 3, 0.6, 9.0), 0, 0, range(0, 29), {30}},
    // The domain's end (63 / 0.7 is 90) belongs to the last element, 89.
    {"DomainEnd", vectorCall(1, 64, 0.7, 0.7), 0, 63, {89, 90, 91}, {}},
    // A picture's rows are axis 1: y: h = 1, w = 1 over 0 .. 1.
    {"PictureRows", pictureCall(1, 2, 3, 1.0, 1.0, 2.0, 1.0), 1, 1, {0, 1, 2}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, OracleReach, testing::ValuesIn(kReachCases),
                         [](const testing::TestParamInfo<ReachCase>& info) {
                           return std::string(info.param.name);
                         });

// --- The faults the oracle exists to catch ---------------------------------------------

// vbx_filter(ones(1, 10), 0.6, 3) once gave 0 at sample 6 (on node 10).
TEST(OracleFaults, FilterOfOnesThatDropsASampleOnANode) {
  const Call call = vectorCall(3, 10, 0.6);
  const std::vector<double> ones(10, 1.0);
  EXPECT_EQ(vbxoracle::checkFilterOfConstant(call, ones.data(), ones.data()), "");
  const std::vector<double> dropped = with(ones, 6, 0.0);
  EXPECT_NE(vbxoracle::checkFilterOfConstant(call, ones.data(), dropped.data()), "");
}

// vbx_filter(1:10, 1/3, 3): the component on node 9 (sample 3) lost it.
TEST(OracleFaults, ComponentThatLostTheSampleOnItsNode) {
  const Call call = vectorCall(3, 10, 1.0 / 3);
  std::vector<double> samples(10), components(28, 0.0);
  for (int i = 0; i < 10; ++i) samples[i] = i + 1;
  for (int i = 0; i < 10; ++i) components[3 * i] = i + 1;  // node 3 i holds sample i
  EXPECT_EQ(vbxoracle::checkDirect(call, samples.data(), components.data()), "");
  components[9] = 0.0;
  EXPECT_NE(vbxoracle::checkDirect(call, samples.data(), components.data()), "");
}

// A filter of a constant that is not the constant is refused also for the
// Lukasiewicz algebra, and a constant outside [0, 1] is left alone there.
TEST(OracleFaults, LukasiewiczConstant) {
  const Call call = vectorCall(2, 20, 0.7, 2.1);
  const std::vector<double> c(20, 0.375), off = with(c, 7, 0.5), big(20, 3.0);
  EXPECT_EQ(vbxoracle::checkFilterOfConstant(call, c.data(), c.data()), "");
  EXPECT_NE(vbxoracle::checkFilterOfConstant(call, c.data(), off.data()), "");
  EXPECT_EQ(vbxoracle::checkFilterOfConstant(call, big.data(), off.data()), "");
}

// Counts by the rule, in double: 63 / 0.7 is 90.0; 2.1 / 0.7 is a little
// above 3, so m = 4.
TEST(OracleCounts, FollowTheCountRule) {
  EXPECT_EQ(vbxoracle::componentExtents(vectorCall(3, 64, 0.7)).x, 91);
  EXPECT_EQ(vbxoracle::componentExtents(vectorCall(1, 64, 0.7, 0.0)).x, 90);
  EXPECT_EQ(vbxoracle::componentExtents(vectorCall(1, 60, 0.7, 2.1)).x, 85 + 8);
  EXPECT_EQ(vbxoracle::componentExtents(pictureCall(0, 10, 20, 2.5, 3.9)).x, 11);
  EXPECT_EQ(vbxoracle::componentExtents(pictureCall(0, 10, 20, 2.5, 3.9)).y, 4);
  EXPECT_EQ(vbxoracle::componentExtents(vectorCall(2, 1, 1.0, 0.5)).x, 2);
}

// Values that are not finite are not compared for the standard algebra;
// components around them are left alone, others still checked.
TEST(OracleSkips, NonFiniteSamplesLeaveOnlyTheirOwnComponents) {
  const Call call = vectorCall(3, 9, 2.0);  // nodes 0, 2, 4, 6, 8
  const std::vector<double> samples = {1, 1, 1, 1, 1, 1, 1, NAN, 1};
  const std::vector<double> components = {1, 1, 1, NAN, NAN};
  EXPECT_EQ(vbxoracle::checkDirect(call, samples.data(), components.data()), "");
  const std::vector<double> spoiled = with(components, 1, 2.0);
  EXPECT_NE(vbxoracle::checkDirect(call, samples.data(), spoiled.data()), "");
}

}  // namespace
