// The Lukasiewicz algebra on data outside [0, 1] through both plug-ins on
// the stand-in host: the hand-worked cases of the library's tests
// (lukasiewicz_outside_unit_cases.h), where a function that a walk reaches
// with degree 0 still moves a value, and on the picture the clamp at 0 of
// the axis degrees' t-norm does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lukasiewicz_outside_unit_cases.h"
#include "result_check.h"

namespace {

using outside_unit::expectValues;
using outside_unit::HandCase;
using standin::Array;

bool isVector(const HandCase& c) { return c.rows == 1 || c.columns == 1; }

// vbx_direct(x, h, l, t) or vbx_filter(x, h, l, t): one width and one
// lateral width for a vector, a pair of each (x first) for a picture.
CallResult run(const Plugin& plugin, const HandCase& c) {
  const std::size_t axes = isVector(c) ? 1 : 2;
  Array x = standin::makeDouble(c.rows, c.columns, c.samples);
  Array h = standin::makeRow(std::vector<double>(c.widths, c.widths + axes));
  Array l = standin::makeRow(std::vector<double>(c.laterals, c.laterals + axes));
  Array t = standin::makeScalar(c.typeCode);
  return plugin.call({x.get(), h.get(), l.get(), t.get()}, 1);
}

class OutsideUnitPlugins : public OnFreshHost<testing::TestWithParam<HandCase>> {};

TEST_P(OutsideUnitPlugins, DirectGivesTheHandComponents) {
  const HandCase& c = GetParam();
  const CallResult r = run(directPlugin(), c);
  // A row's components lie along it; a picture's are Ky x Kx.
  expectFilledOutput(r, c.ky, c.components.size() / c.ky);
  if (!r.output) return;
  expectValues(valuesOf(r.output.get()), c.components, c.exact);
}

TEST_P(OutsideUnitPlugins, FilterGivesTheHandValues) {
  const HandCase& c = GetParam();
  const CallResult r = run(filterPlugin(), c);
  expectFilledOutput(r, c.rows, c.columns);
  if (!r.output) return;
  expectValues(valuesOf(r.output.get()), c.filtered, c.exact);
}

INSTANTIATE_TEST_SUITE_P(Cases, OutsideUnitPlugins, testing::ValuesIn(outside_unit::handCases()),
                         [](const testing::TestParamInfo<HandCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
