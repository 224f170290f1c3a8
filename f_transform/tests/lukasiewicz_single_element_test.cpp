// Lukasiewicz algebra with lateral width 0 and an element width that covers
// the whole axis: one partition element, so one basic function per axis,
// which is 1 at every sample. The lower component is then the least sample,
// the upper the greatest, and the filter gives that component back at every
// sample. The samples are multiples of 1/16, so every step is exact.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "library_calls.h"
#include "libftransform.h"
#include "matrix_helpers.h"

namespace {

struct SingleElementCase {
  std::string name;
  unsigned rows, columns;
  double widths[2];  // x (along the columns) first
  std::vector<double> samples;  // column-major
  int typeCode;
  double component;  // worked out by hand: the least (1) or greatest (2) sample
};

void PrintTo(const SingleElementCase& c, std::ostream* os) { *os << c.name; }

bool isVector(const SingleElementCase& c) { return c.rows == 1 || c.columns == 1; }

const double kNoLateral[2] = {0.0, 0.0};

// The case as a call with lateral width 0 on every axis.
vbxoracle::Call oracleCall(const SingleElementCase& c) {
  return librarycalls::callOf(c.typeCode, c.rows, c.columns, c.widths, kNoLateral);
}

class SingleElement : public testing::TestWithParam<SingleElementCase> {};

TEST_P(SingleElement, OneBasicFunctionPerAxis) {
  const SingleElementCase& c = GetParam();
  if (isVector(c)) {
    EXPECT_EQ(tesmo::countComponents(c.rows * c.columns, c.widths[0], 0.0, c.typeCode), 1);
  } else {
    EXPECT_EQ(tesmo::countComponentsX(c.columns, c.widths, kNoLateral, c.typeCode), 1);
    EXPECT_EQ(tesmo::countComponentsY(c.rows, c.widths, kNoLateral, c.typeCode), 1);
  }
}

TEST_P(SingleElement, ComponentIsTheExtremeSample) {
  const SingleElementCase& c = GetParam();
  EXPECT_EQ(librarycalls::direct(oracleCall(c), c.samples), std::vector<double>{c.component});
}

TEST_P(SingleElement, FilterGivesTheComponentEverywhere) {
  const SingleElementCase& c = GetParam();
  EXPECT_EQ(librarycalls::filter(oracleCall(c), c.samples),
            std::vector<double>(c.samples.size(), c.component));
}

TEST_P(SingleElement, InverseGivesTheComponentEverywhere) {
  const SingleElementCase& c = GetParam();
  const std::vector<double> component = {0.3125};
  EXPECT_EQ(librarycalls::inverse(oracleCall(c), component),
            std::vector<double>(c.samples.size(), component[0]));
}

// A 3 x 4 picture: the least sample 0.0625, the greatest 0.9375.
const std::vector<double> kPicture = {0.5,    0.25,   0.75,  0.375, 0.125, 0.625,
                                      0.0625, 0.9375, 0.875, 0.1875, 0.3125, 0.6875};

std::vector<SingleElementCase> cases() {
  std::vector<SingleElementCase> table;
  for (int t : {1, 2}) {
    const bool lower = t == 1;
    const std::string suffix = lower ? "Lower" : "Upper";
    table.push_back({"RowOfTwoWidth2" + suffix, 1, 2, {2, 0}, {0.25, 0.75}, t, lower ? 0.25 : 0.75});
    // The element ends exactly on the last sample, which still belongs to it.
    table.push_back({"RowOfThreeWidthTheSpan" + suffix, 1, 3, {2, 0}, {0.5, 0.25, 0.75}, t,
                     lower ? 0.25 : 0.75});
    table.push_back({"ColumnOfFiveWidth4_1" + suffix, 5, 1, {4.1, 0},
                     {0.625, 0.375, 0.875, 0.5, 0.125}, t, lower ? 0.125 : 0.875});
    table.push_back({"RowOfFourWidth1e9" + suffix, 1, 4, {1e9, 0}, {0.5, 1, 0, 0.25}, t,
                     lower ? 0.0 : 1.0});
    // x along the 4 columns (span 3), y along the 3 rows (span 2): swapped
    // widths would give two elements on one axis.
    table.push_back({"Picture3x4WidthsTheSpans" + suffix, 3, 4, {3, 2}, kPicture, t,
                     lower ? 0.0625 : 0.9375});
    table.push_back({"Picture3x4WidthsBeyond" + suffix, 3, 4, {7.5, 2.8}, kPicture, t,
                     lower ? 0.0625 : 0.9375});
  }
  return table;
}

INSTANTIATE_TEST_SUITE_P(
    LateralWidthZero, SingleElement, testing::ValuesIn(cases()),
    [](const testing::TestParamInfo<SingleElementCase>& info) { return info.param.name; });

}  // namespace
