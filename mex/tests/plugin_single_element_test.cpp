// Type codes 1 and 2 with lateral width 0 and an element width that covers
// the data, through both plug-ins on the stand-in host: the call is taken,
// vbx_direct gives one component per axis (1 x 1) and vbx_filter that
// component at every sample. With one element the one basic function is 1
// at every sample, so the lower component is the least sample and the upper
// the greatest, worked out by hand; the samples are multiples of 1/16, so
// every step is exact.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "result_check.h"

namespace {

using standin::Array;
using standin::makeDouble;
using standin::makeRow;
using standin::makeScalar;

struct SingleElementCall {
  std::string name;
  std::size_t rows, columns;
  std::vector<double> samples;  // column-major
  std::vector<double> widths, lateral;
  double typeCode;
  double component;
};

void PrintTo(const SingleElementCall& c, std::ostream* os) { *os << c.name; }

using Param = std::tuple<Which, SingleElementCall>;

class SingleElementPlugin : public OnFreshHost<testing::TestWithParam<Param>> {};

TEST_P(SingleElementPlugin, IsTakenWithTheExtremeSample) {
  const auto& [which, c] = GetParam();
  Array x = makeDouble(c.rows, c.columns, c.samples), h = makeRow(c.widths);
  Array l = makeRow(c.lateral), t = makeScalar(c.typeCode);
  const CallResult result = pluginFor(which).call({x.get(), h.get(), l.get(), t.get()});
  const bool direct = which == Which::Direct;
  const std::size_t rows = direct ? 1 : c.rows, columns = direct ? 1 : c.columns;
  expectFilledOutput(result, rows, columns);
  if (result.output) {
    EXPECT_EQ(valuesOf(result.output.get()), std::vector<double>(rows * columns, c.component));
  }
}

// A 3 x 4 picture: the least sample 0.0625, the greatest 0.9375.
const std::vector<double> kPicture = {0.5,    0.25,   0.75,  0.375, 0.125, 0.625,
                                      0.0625, 0.9375, 0.875, 0.1875, 0.3125, 0.6875};

std::vector<SingleElementCall> calls() {
  std::vector<SingleElementCall> table;
  for (double t : {1.0, 2.0}) {
    const bool lower = t == 1.0;
    const std::string suffix = lower ? "Lower" : "Upper";
    // vbx_direct([0.25 0.75], 2, 0, T)
    table.push_back({"RowOfTwoWidth2" + suffix, 1, 2, {0.25, 0.75}, {2}, {0}, t, lower ? 0.25 : 0.75});
    // The element ends exactly on the last sample.
    table.push_back({"ColumnOfThreeWidthTheSpan" + suffix, 3, 1, {0.5, 0.25, 0.75}, {2}, {0}, t,
                     lower ? 0.25 : 0.75});
    table.push_back({"RowOfFourWidth1e9" + suffix, 1, 4, {0.5, 1, 0, 0.25}, {1e9}, {0}, t,
                     lower ? 0.0 : 1.0});
    // 4 columns (span 3) along x, 3 rows (span 2) along y.
    table.push_back({"Picture3x4WidthsTheSpans" + suffix, 3, 4, kPicture, {3, 2}, {0, 0}, t,
                     lower ? 0.0625 : 0.9375});
    table.push_back({"Picture3x4WidthsBeyond" + suffix, 3, 4, kPicture, {7.5, 2.8}, {0, 0}, t,
                     lower ? 0.0625 : 0.9375});
  }
  // The type code is truncated toward zero before it chooses the algebra.
  table.push_back({"RowOfTwoTypeCode1_9", 1, 2, {0.25, 0.75}, {2}, {0}, 1.9, 0.25});
  table.push_back({"RowOfTwoTypeCode2_5", 1, 2, {0.25, 0.75}, {2}, {0}, 2.5, 0.75});
  return table;
}

INSTANTIATE_TEST_SUITE_P(LateralWidthZero, SingleElementPlugin,
                         testing::Combine(testing::Values(Which::Direct, Which::Filter),
                                          testing::ValuesIn(calls())),
                         [](const testing::TestParamInfo<Param>& info) {
                           return (std::get<0>(info.param) == Which::Direct ? "Direct_"
                                                                            : "Filter_") +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
