// The gateway's count check at its limits: a call passes while each axis has
// 1 to INT_MAX components and is refused one beyond, also where the
// library's covering could hold only the saturated count, and each axis of a
// picture is counted with its own widths. The calls go to the check alone:
// one that passes would have the library allocate INT_MAX components.
// Expected counts worked out by hand: ceil((n - 1) / h) + 1 for type code 3,
// ceil((n - 1) / h) + 2 ceil(w / h) for type codes 1 and 2.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "mex_ftransform.h"
#include "standin_host.h"

namespace {

using standin::Array;
using standin::makeDouble;
using standin::makeRow;
using standin::makeScalar;

const std::string kCounts = "Number of components out of range for the given widths.";

// 1 / h just below a whole number: ceil(1 / h) is that number.
double widthForCeiling(double elements) { return 1.0 / (elements - 0.5); }
const double k2ToMinus30 = std::ldexp(1.0, -30);
const double k2ToMinus31 = std::ldexp(1.0, -31);

Array twoSamples() { return makeRow({0.25, 0.75}); }
// Pictures whose rows (y) are shorter than their columns (x) and the
// reverse: spans of 1 and 2.
Array shortRows() { return makeDouble(2, 3, {1, 2, 3, 4, 5, 6}); }
Array shortColumns() { return makeDouble(3, 2, {1, 2, 3, 4, 5, 6}); }
Array pair(double x, double y) { return makeRow({x, y}); }

std::vector<Array> inputs(Array a, Array b, Array c) {
  std::vector<Array> v;
  v.push_back(std::move(a));
  v.push_back(std::move(b));
  v.push_back(std::move(c));
  return v;
}
std::vector<Array> inputs(Array a, Array b, Array c, Array d) {
  std::vector<Array> v = inputs(std::move(a), std::move(b), std::move(c));
  v.push_back(std::move(d));
  return v;
}

struct CountCheck {
  std::string name;
  std::function<std::vector<Array>()> make;
  bool passes;
};

void PrintTo(const CountCheck& c, std::ostream* os) { *os << c.name; }

std::vector<CountCheck> countChecks() {
  return {
      // 2^31 - 2 elements: INT_MAX triangles, one more beyond.
      {"TrianglesAtIntMax", [] { return inputs(twoSamples(), makeScalar(widthForCeiling(2147483646.0)), makeScalar(3)); }, true},
      {"TrianglesOneBeyondIntMax", [] { return inputs(twoSamples(), makeScalar(widthForCeiling(2147483647.0)), makeScalar(3)); }, false},
      // Without slopes the count is the element count: at INT_MAX it fits,
      // 2^31 elements do not, though the covering would hold INT_MAX.
      {"TrapezoidsWithoutSlopesAtIntMax", [] { return inputs(twoSamples(), makeScalar(widthForCeiling(2147483647.0)), makeScalar(0), makeScalar(1)); }, true},
      {"TrapezoidsWithoutSlopesBeyondIntMax", [] { return inputs(twoSamples(), makeScalar(k2ToMinus31), makeScalar(0), makeScalar(1)); }, false},
      // 1 + 2 * 1073741823 = INT_MAX; 1 + 2 * 1073741824 is beyond.
      {"SlopesAtIntMax", [] { return inputs(twoSamples(), makeScalar(1), makeScalar(1073741823), makeScalar(2)); }, true},
      {"SlopesJustBeyondIntMax", [] { return inputs(twoSamples(), makeScalar(1), makeScalar(1073741823.5), makeScalar(2)); }, false},
      // Each axis of a picture by its own widths, H(1) and L(1) along the
      // columns, H(2) and L(2) along the rows. A width of 2^-30 gives
      // 2^30 + 1 components over a span of 1, 2^31 + 1 over a span of 2; a
      // lateral width of 1073741823 with H = 1 gives 1 + 2 * 1073741823 =
      // INT_MAX over a span of 1, one more over a span of 2.
      {"TinyH2OnTheShorterRows", [] { return inputs(shortRows(), pair(1, k2ToMinus30), makeScalar(3)); }, true},
      {"TinyH1OnTheShorterColumns", [] { return inputs(shortColumns(), pair(k2ToMinus30, 1), makeScalar(3)); }, true},
      {"TinyH1OnTheLongerColumns", [] { return inputs(shortRows(), pair(k2ToMinus30, 1), makeScalar(3)); }, false},
      {"TinyH2OnTheLongerRows", [] { return inputs(shortColumns(), pair(1, k2ToMinus30), makeScalar(3)); }, false},
      {"WideL2OnTheShorterRows", [] { return inputs(shortRows(), pair(1, 1), pair(0, 1073741823), makeScalar(1)); }, true},
      {"WideL1OnTheShorterColumns", [] { return inputs(shortColumns(), pair(1, 1), pair(1073741823, 0), makeScalar(2)); }, true},
      {"WideL1OnTheLongerColumns", [] { return inputs(shortRows(), pair(1, 1), pair(1073741823, 0), makeScalar(2)); }, false},
      {"WideL2OnTheLongerRows", [] { return inputs(shortColumns(), pair(1, 1), pair(0, 1073741823), makeScalar(1)); }, false},
  };
}

class CountCheckTest : public testing::TestWithParam<CountCheck> {};

TEST_P(CountCheckTest, PassesWithinTheIntRangeOnly) {
  const CountCheck& c = GetParam();
  standin::reset();
  const std::vector<Array> owned = c.make();
  std::vector<const mxArray*> arguments;
  for (const Array& a : owned) arguments.push_back(a.get());
  mxArray* outputs[1] = {nullptr};
  const MexFTransform call(1, outputs, static_cast<int>(arguments.size()), arguments.data());

  EXPECT_EQ(call.checkArguments(), c.passes);
  EXPECT_EQ(standin::warnings(), c.passes ? std::vector<std::string>{}
                                          : std::vector<std::string>{kCounts});
}

INSTANTIATE_TEST_SUITE_P(Limits, CountCheckTest, testing::ValuesIn(countChecks()),
                         [](const testing::TestParamInfo<CountCheck>& info) {
                           return info.param.name;
                         });

}  // namespace
