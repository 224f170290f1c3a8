// Type codes 1 and 2 with lateral width 0 and an element width that covers
// the data, through both plug-ins on the stand-in host: the call is taken,
// vbx_direct gives one component per axis (1 x 1) and vbx_filter that
// component at every sample (the cases of single_element_cases.h).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "result_check.h"
#include "single_element_cases.h"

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

// The shared cases as plug-in calls: one width and one lateral width of 0
// for a vector, a pair of each for a picture.
SingleElementCall callOf(const single_element::Case& c) {
  const bool vector = c.rows == 1 || c.columns == 1;
  std::vector<double> widths(c.widths, c.widths + (vector ? 1 : 2));
  std::vector<double> lateral(widths.size(), 0.0);
  return {c.name, c.rows, c.columns, c.samples, widths, lateral,
          static_cast<double>(c.typeCode), c.component};
}

std::vector<SingleElementCall> calls() {
  std::vector<SingleElementCall> table;
  for (const single_element::Case& c : single_element::cases()) table.push_back(callOf(c));
  // vbx_direct([0.25 0.75], 2, 0, T): the type code is truncated toward zero
  // before it chooses the algebra.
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
