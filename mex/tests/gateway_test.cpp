// The gateway class itself: which input each accessor hands out, how the
// type code is read, and how many inputs it requires.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "case_names.h"
#include "mex_ftransform.h"
#include "mex_ftransform_direct.h"
#include "standin_host.h"

namespace {

using standin::Array;
using standin::makeDouble;
using standin::makeScalar;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Each position holds a different array, so comparing pointers shows which input an accessor
// returned.
TEST(GatewayAccessors, HandOutInputsByPositionAndTypeCodeLast) {
  Array x = makeDouble(5, 7), h = makeDouble(1, 2), l = makeDouble(1, 2), t = makeScalar(1);
  const mxArray* inputs[] = {x.get(), h.get(), l.get(), t.get()};
  mxArray* outputs[1] = {nullptr};
  const MexFTransform four(1, outputs, 4, inputs);
  EXPECT_EQ(four.getData(), x.get());
  EXPECT_EQ(four.getElementWidths(), h.get());
  EXPECT_EQ(four.getLateralWidths(), l.get());
  EXPECT_EQ(four.getTypeCode(), t.get());

  // With three inputs the last one is the type code, so l stands in that role here. The lateral
  // accessor goes by position and returns the same array: a caller has to know from the input
  // count or the code whether lateral widths were given.
  const MexFTransform three(1, outputs, 3, inputs);
  EXPECT_EQ(three.getTypeCode(), l.get());
  EXPECT_EQ(three.getLateralWidths(), three.getTypeCode());
}

struct TypeCodeCase {
  std::vector<double> values;
  int typeCode;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter
// of a failing case.
void PrintTo(const TypeCodeCase& c, std::ostream* os) { *os << case_names::list(c.values); }

// Value2_9, ValueMinusInf, Values3_And_1.
std::string typeCodeCaseName(const testing::TestParamInfo<TypeCodeCase>& info) {
  const std::vector<double>& values = info.param.values;
  // GoogleTest accepts just letters, digits and underscores in these names and wants them unique
  // within the suite, so the numbers go through numberName.
  std::string name = values.size() == 1 ? "Value" : "Values";
  for (std::size_t k = 0; k < values.size(); ++k)
    name += (k > 0 ? "_And_" : "") + case_names::numberName(values[k]);
  return name;
}

class TypeCodeReading : public testing::TestWithParam<TypeCodeCase> {};

// The values are passed as a 1 x n row, so the case {3, 1} also shows that later values are
// ignored.
TEST_P(TypeCodeReading, TruncatesTheFirstValueTowardZero) {
  const TypeCodeCase& c = GetParam();
  Array t = standin::makeRow(c.values);
  EXPECT_EQ(vbx::typeCodeOf(t.get()), c.typeCode);
}

// The last two lie outside int as doubles, yet their truncations fit: 2147483647.9 gives INT_MAX
// and -2147483648.9 gives INT_MIN. A range test on the untruncated value against the int limits
// would refuse them.
INSTANTIATE_TEST_SUITE_P(
    Values, TypeCodeReading,
    testing::Values(TypeCodeCase{{2.9}, 2}, TypeCodeCase{{-0.7}, 0}, TypeCodeCase{{3.999}, 3},
                    TypeCodeCase{{0.5}, 0}, TypeCodeCase{{-0.5}, 0}, TypeCodeCase{{3.7}, 3},
                    TypeCodeCase{{2.2}, 2}, TypeCodeCase{{3, 1}, 3}, TypeCodeCase{{-2}, -2},
                    TypeCodeCase{{7}, 7}, TypeCodeCase{{2147483647.9}, INT_MAX},
                    TypeCodeCase{{-2147483648.9}, INT_MIN}),
    typeCodeCaseName);

// Here even the truncated value does not fit an int, and a plain cast would be undefined behaviour
// in C++. Such values, NaN and the infinities included, have to read as INT_MIN, which equals none
// of the codes 0 to 3.
INSTANTIATE_TEST_SUITE_P(
    OutsideInt, TypeCodeReading,
    testing::Values(TypeCodeCase{{1e10}, INT_MIN}, TypeCodeCase{{-1e10}, INT_MIN},
                    TypeCodeCase{{2147483648.0}, INT_MIN}, TypeCodeCase{{-2147483649.0}, INT_MIN},
                    TypeCodeCase{{kNaN}, INT_MIN}, TypeCodeCase{{kInf}, INT_MIN},
                    TypeCodeCase{{-kInf}, INT_MIN}, TypeCodeCase{{1e308}, INT_MIN}),
    typeCodeCaseName);

struct RequiredCase {
  double typeCode;
  int required;
};

void PrintTo(const RequiredCase& c, std::ostream* os) {
  *os << "type code " << case_names::number(c.typeCode);
}

class RequiredInputs : public testing::TestWithParam<RequiredCase> {};

TEST_P(RequiredInputs, ThreeOnlyForTheCodesWithoutLateralWidths) {
  Array x = makeDouble(1, 3), h = makeScalar(1), t = makeScalar(GetParam().typeCode);
  const mxArray* inputs[] = {x.get(), h.get(), t.get()};
  mxArray* outputs[1] = {nullptr};
  EXPECT_EQ(MexFTransform(1, outputs, 3, inputs).requiredInputs(), GetParam().required);
}

// The code is truncated before it is judged: 0.9 counts as 0 and 3.5 as 3, which need three
// inputs. NaN reads as INT_MIN and, like -1 and 4, needs four.
INSTANTIATE_TEST_SUITE_P(Codes, RequiredInputs,
                         testing::Values(RequiredCase{0, 3}, RequiredCase{3, 3},
                                         RequiredCase{1, 4}, RequiredCase{2, 4},
                                         RequiredCase{-1, 4}, RequiredCase{4, 4},
                                         RequiredCase{kNaN, 4}, RequiredCase{0.9, 3},
                                         RequiredCase{3.5, 3}),
                         [](const testing::TestParamInfo<RequiredCase>& info) {
                           return "TypeCode" + case_names::numberName(info.param.typeCode);
                         });

TEST(GatewayCheck, PassesSilentlyAndCreatesNothing) {
  // The host record is shared by the tests of the process, so whatever earlier ones left is
  // cleared first.
  standin::reset();
  Array x = makeDouble(5, 7), h = standin::makeColumn({2, 3}), t = makeScalar(3);
  const mxArray* inputs[] = {x.get(), h.get(), t.get()};
  mxArray* outputs[1] = {nullptr};
  EXPECT_TRUE(MexFTransformDirect(0, outputs, 3, inputs).checkArguments());
  EXPECT_TRUE(standin::warnings().empty());
  EXPECT_EQ(standin::createdCount(), 0u);
  // The check has to judge x without asking for its data pointer.
  EXPECT_EQ(standin::dataRequests(x.get()), 0u);
  EXPECT_EQ(outputs[0], nullptr);
}

}  // namespace
