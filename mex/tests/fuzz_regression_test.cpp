// Calls that the fuzz target once found answered wrongly, as they stand in
// fuzz/corpus/regression_*: each must now give the promised result.
#include <gtest/gtest.h>

#include <vector>

#include "result_check.h"

namespace {

using standin::Array;
using standin::makeColumn;
using standin::makeDouble;
using standin::makeRow;

class FuzzRegression : public OnFreshHost<> {};

// A lateral width of -0 acted unlike 0: every basic function was 1 left of
// its plateau, so the components took in all earlier samples (and the walk
// over them made the call slow).
TEST_F(FuzzRegression, NegativeZeroLateralWidthActsAsZero) {
  const std::vector<double> samples = {
      -8,   -0.75, 6.5,   13.75, 14.25, 21.5, 28.75, -1.5,  -0.75, 6.5,  13.75, 14.25, 21.5, 28.75,
      -1.5, 7.75,  13,    15,    29.25, -1,   6.25,  -3.5,  -1.75, 5.5,  14.5,  21.75, 29,   -1.25,
      6,    13.25, 20.5,  -8,    -0.75, 6.5,  13.75, 21,    28.25, -2,   0,     -0.5,  -0.0, 1};
  Array x = makeDouble(6, 7, samples), h = makeRow({0.001, 0.75});
  Array negativeZero = makeRow({-0.0, 31.75}), zero = makeRow({0.0, 31.75});
  Array t = makeColumn({1, 0});  // only the first value counts
  for (const Plugin* plugin : {&directPlugin(), &filterPlugin()}) {
    const CallResult withZero = plugin->call({x.get(), h.get(), zero.get(), t.get()});
    const CallResult result = plugin->call({x.get(), h.get(), negativeZero.get(), t.get()});
    const bool direct = plugin == &directPlugin();
    // Along x: ceil(6 / 0.001) = 6000 components; along y: ceil(5 / 0.75) + 2 * ceil(31.75 / 0.75).
    expectFilledOutput(result, direct ? 7 + 86 : 6, direct ? 6000 : 7);
    ASSERT_NE(withZero.output, nullptr);
    expectSameBits(valuesOf(result.output.get()), valuesOf(withZero.output.get()));
  }
}

}  // namespace
