// Lukasiewicz algebra with lateral width 0 and one partition element per
// axis, through the library's entry points: one component per axis, the
// least (lower) or greatest (upper) sample, given back by the filter and by
// the inverse at every sample (single_element_cases.h).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "library_calls.h"
#include "libftransform.h"
#include "matrix_helpers.h"
#include "single_element_cases.h"

namespace {

using SingleElementCase = single_element::Case;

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

INSTANTIATE_TEST_SUITE_P(
    LateralWidthZero, SingleElement, testing::ValuesIn(single_element::cases()),
    [](const testing::TestParamInfo<SingleElementCase>& info) { return info.param.name; });

}  // namespace
