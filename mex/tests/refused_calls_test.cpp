// Calls that the plug-ins refuse: each gets exactly one warning with its
// text, no output, no created array, and its data is never read (so no
// library operation can have run).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "plugin_loader.h"

namespace {

using standin::Array;
using standin::ArrayClass;
using standin::makeColumn;
using standin::makeDouble;
using standin::makeOfClass;
using standin::makeRow;
using standin::makeScalar;

// Quiet NaN compares false with every number, so a range test phrased as "refuse if below zero"
// would let it through. It is tried as a type code, a width and a lateral width for that reason.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Fills n values by stepping 7 modulo 11: 0, 7, 3, 10, 6, 2, 9, 5, 1, 8, 4, then the same again.
// The data is the same on each run and neighbours differ, without a random source.
std::vector<double> ramp(std::size_t n) {
  std::vector<double> values(n);
  for (std::size_t i = 0; i < n; ++i) values[i] = static_cast<double>((i * 7) % 11);
  return values;
}

// Both extents exceed 1, so this data has two axes and wants two widths, and two lateral widths
// where those are given. A case that passes one of either is refused for its size.
Array picture() { return makeDouble(5, 7, ramp(35)); }
// One row of ten samples has a single axis, so it wants one width and one lateral width.
Array rowData() { return makeRow(ramp(10)); }
// Makes a 1 x 2 row. It serves as widths or lateral widths, and as the last input its first value
// is the type code.
Array pair(double a, double b) { return makeRow({a, b}); }

// Ends the recursion of the overload below. The array is moved in with push_back because a vector
// built from a braced list copies its elements.
std::vector<Array> inputs(Array a) {
  std::vector<Array> v;
  v.push_back(std::move(a));
  return v;
}
// Builds the list from the back: inputs(A, B, C) first makes {C}, then {B, C}, then {A, B, C}, so
// the arrays keep the order of the call. With a single argument the plain function above wins over
// this template, which stops the recursion.
template <class... More>
std::vector<Array> inputs(Array a, More... more) {
  std::vector<Array> v = inputs(std::move(more)...);
  v.insert(v.begin(), std::move(a));
  return v;
}

// One row of the tables below. The name becomes part of the test's name, so it may hold letters,
// digits and underscores, and must not occur twice within one table.
struct Refusal {
  std::string name;
  // A function instead of ready arrays: each run builds and owns its inputs, so the two plug-ins
  // do not share arrays, and the row itself can be copied as GoogleTest needs for a parameter.
  std::function<std::vector<Array>()> make;
  // Number of outputs asked for. Values above 1 test the output limit, or that an earlier check
  // wins over it.
  int outputCount;
  // The whole warning, compared character by character.
  std::string text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Refusal. Without it a failure would show the parameter as raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* os) { *os << refusal.name; }

// The two spaces before "widths" are part of the expected text; closing them up makes the cases
// that use it fail.
const std::string kWrongLateral = "Wrong size of lateral triangle  widths.";
const std::string kLateralVector = "Lateral triangle widths has to be a real vector.";
const std::string kWidthVector = "Partition element widths has to be a real vector.";
const std::string kWrongWidths = "Wrong size of partition element widths.";
const std::string kData = "Input data has to be a real vector or matrix.";
// Expected for a type code of another class than double, and for an empty, sparse or complex one,
// even if the imaginary part is zero.
const std::string kTypeCodeNumber = "Type code has to be a real number.";
// Expected for an unknown type code when four inputs are given. With three inputs the same code
// gets kFourPicture instead: NaN appears in both tables with the two different texts.
const std::string kTypeCodeRange = "Type code has to be 0, 1, 2 or 3.";
const std::string kFourPicture = "Four input arguments required for F-Transform over picture F-Transform.";
// Type codes 1 and 2 take exactly four inputs, so this text is expected for two, three and five
// inputs alike.
const std::string kFourLukasiewicz = "Four input arguments required for F-Transform over Lukasiewicz algebra.";
const std::string kThreeStandard = "Three input arguments required for F-Transform over standard real algebra.";
const std::string kThreePicture = "Three input arguments required for F-Transform over picture F-Transform.";
// Applies whatever the type code is; the two limits that follow concern type code 0 alone.
const std::string kWidthsPositive = "Partition element widths has to be positive and finite.";
const std::string kWidthsAtLeastOne = "Partition element widths has to be at least 1 for picture F-Transform.";
// The case with widths 256 and 256.5 sits at the limit: their whole parts multiply to 65536, while
// the full product is 65664.
const std::string kWidthsTooLarge = "Partition element widths are too large for picture F-Transform.";
// Zero is allowed here: the single-sample cases pass a lateral width of 0 and are expected to get
// as far as kCounts.
const std::string kLateralValues = "Lateral triangle widths has to be non-negative and finite.";
// Meant for widths that pass the checks of their own values. A width of 1e-9 is positive and
// finite, yet ten samples are refused with it because of the number of components.
const std::string kCounts = "Number of components out of range for the given widths.";

// Rows with two faults pin the order of the checks, since just one text may be sent. Together they
// show the number of inputs for the type code first, then class, shape and size of the lateral
// widths, the number of outputs, the data's class, and last the widths. Reordering the checks in a
// plug-in changes which text such a row gets.
std::vector<Refusal> argumentCheckRefusals() {
  // The type code is the first value of the last input, truncated toward zero: 2.2 acts as 2, 3.7
  // as 3 and -0.5 as 0. With two inputs the widths are therefore read as the type code, so pair(3,
  // 2) means 3 and the call is refused for lacking a third input.
  return {
      {"ThreeInputsTypeCode1", [] { return inputs(picture(), pair(2, 3), makeScalar(1)); }, 1, kFourLukasiewicz},
      {"ThreeInputsTypeCode2", [] { return inputs(rowData(), makeScalar(2), makeScalar(2)); }, 1, kFourLukasiewicz},
      {"FourInputsTypeCode3", [] { return inputs(picture(), pair(2, 3), pair(1, 1), makeScalar(3)); }, 1, kThreeStandard},
      {"FourInputsTypeCode0", [] { return inputs(picture(), pair(2, 3), pair(1, 1), makeScalar(0)); }, 1, kThreePicture},
      {"ThreeInputsTypeCode7", [] { return inputs(picture(), pair(2, 3), makeScalar(7)); }, 1, kFourPicture},
      {"ThreeInputsTypeCodeMinus2", [] { return inputs(picture(), pair(2, 3), makeScalar(-2)); }, 1, kFourPicture},
      {"ThreeInputsTypeCode1e10", [] { return inputs(picture(), pair(2, 3), makeScalar(1e10)); }, 1, kFourPicture},
      {"ThreeInputsTypeCodeNaN", [] { return inputs(picture(), pair(2, 3), makeScalar(kNaN)); }, 1, kFourPicture},
      {"ThreeInputsTypeCodeInfinity", [] { return inputs(picture(), pair(2, 3), makeScalar(-kInf)); }, 1, kFourPicture},
      {"ThreeInputsTypeCode2Point2ActsAs2", [] { return inputs(picture(), pair(2, 3), makeScalar(2.2)); }, 1, kFourLukasiewicz},
      {"FourInputsTypeCode3Point7ActsAs3", [] { return inputs(picture(), pair(2, 3), pair(1, 1), makeScalar(3.7)); }, 1, kThreeStandard},
      {"FourInputsTypeCodeMinusHalfActsAs0", [] { return inputs(picture(), pair(2, 3), pair(1, 1), makeScalar(-0.5)); }, 1, kThreePicture},
      {"OnlyFirstTypeCodeValueCounts", [] { return inputs(picture(), pair(2, 3), pair(1, 1), makeRow({3, 1})); }, 1, kThreeStandard},
      {"TwoInputsTakeTypeCodeFromWidths", [] { return inputs(picture(), pair(3, 2)); }, 1, kThreeStandard},
      {"TwoInputsWidthOneAsTypeCode", [] { return inputs(rowData(), makeScalar(1)); }, 1, kFourLukasiewicz},
      {"OneInputIsItsOwnTypeCode", [] { return inputs(makeScalar(3)); }, 1, kThreeStandard},
      {"FiveInputs", [] { return inputs(picture(), pair(2, 3), pair(1, 1), pair(1, 1), makeScalar(1)); }, 1, kFourLukasiewicz},
      {"LateralWidthsWinOverTooManyOutputs", [] { return inputs(picture(), pair(2, 3), makeDouble(2, 2), makeScalar(1)); }, 2, kLateralVector},
      {"LateralWidthsComplex", [] { return inputs(picture(), pair(2, 3), standin::makeComplex(1, 2, {1, 1}, {0, 1}), makeScalar(1)); }, 1, kLateralVector},
      {"LateralWidthsSingle", [] { return inputs(picture(), pair(2, 3), makeOfClass(ArrayClass::Single, 1, 2), makeScalar(2)); }, 1, kLateralVector},
      {"LateralWidthsEmpty", [] { return inputs(picture(), pair(2, 3), makeDouble(0, 0), makeScalar(2)); }, 1, kLateralVector},
      {"LateralWidthsSparse", [] { return inputs(picture(), pair(2, 3), standin::makeSparse(1, 2, {1, 1}), makeScalar(1)); }, 1, kLateralVector},
      {"PictureWithOneLateralWidth", [] { return inputs(picture(), pair(2, 3), makeScalar(1), makeScalar(2)); }, 1, kWrongLateral},
      {"VectorWithTwoLateralWidths", [] { return inputs(rowData(), makeScalar(2), pair(1, 1), makeScalar(1)); }, 1, kWrongLateral},
      {"UnknownTypeCodeStillChecksLateralWidths", [] { return inputs(picture(), pair(2, 3), makeScalar(1), makeScalar(7)); }, 1, kWrongLateral},
      {"TooManyOutputs", [] { return inputs(picture(), pair(2, 3), makeScalar(3)); }, 2, "Too many output arguments."},
      {"TooManyOutputsBeforeBadData", [] { return inputs(makeOfClass(ArrayClass::Int32, 5, 7), pair(2, 3), makeScalar(3)); }, 3, "Too many output arguments."},
      {"DataComplex", [] { return inputs(standin::makeComplex(5, 7, ramp(35), ramp(35)), pair(2, 3), makeScalar(3)); }, 1, kData},
      {"DataSingle", [] { return inputs(makeOfClass(ArrayClass::Single, 5, 7), pair(2, 3), makeScalar(3)); }, 1, kData},
      {"DataInt32", [] { return inputs(makeOfClass(ArrayClass::Int32, 1, 10), makeScalar(2), makeScalar(3)); }, 1, kData},
      {"DataLogical", [] { return inputs(makeOfClass(ArrayClass::Logical, 5, 7), pair(2, 3), makeScalar(0)); }, 1, kData},
      {"DataChar", [] { return inputs(makeOfClass(ArrayClass::Char, 1, 5), makeScalar(2), makeScalar(3)); }, 1, kData},
      {"DataSparse", [] { return inputs(standin::makeSparse(5, 7, ramp(35)), pair(2, 3), makeScalar(3)); }, 1, kData},
      {"BadDataBeforeBadWidths", [] { return inputs(makeOfClass(ArrayClass::Single, 5, 7), makeDouble(2, 2), makeScalar(3)); }, 1, kData},
      {"OneByOneDataHasOneAxis", [] { return inputs(makeScalar(4), pair(2, 2), makeScalar(3)); }, 1, kWrongWidths},
      {"WidthsAsSquareMatrix", [] { return inputs(picture(), makeDouble(2, 2, {2, 3, 2, 3}), makeScalar(3)); }, 1, kWidthVector},
      {"WidthsEmpty", [] { return inputs(picture(), makeDouble(0, 0), makeScalar(3)); }, 1, kWidthVector},
      {"WidthsEmptyRow", [] { return inputs(rowData(), makeDouble(1, 0), makeScalar(3)); }, 1, kWidthVector},
      {"WidthsComplex", [] { return inputs(picture(), standin::makeComplex(1, 2, {2, 3}, {1, 0}), makeScalar(3)); }, 1, kWidthVector},
      {"WidthsInt32", [] { return inputs(picture(), makeOfClass(ArrayClass::Int32, 1, 2), makeScalar(3)); }, 1, kWidthVector},
      {"WidthsSparse", [] { return inputs(picture(), standin::makeSparse(1, 2, {2, 3}), makeScalar(3)); }, 1, kWidthVector},
      {"PictureWithOneWidth", [] { return inputs(picture(), makeScalar(2), makeScalar(3)); }, 1, kWrongWidths},
      {"PictureWithThreeWidths", [] { return inputs(picture(), makeRow({2, 3, 4}), makeScalar(3)); }, 1, kWrongWidths},
      {"ColumnWithTwoWidths", [] { return inputs(makeColumn(ramp(10)), makeColumn({2, 3}), makeScalar(3)); }, 1, kWrongWidths},
  };
}

// Refusals by value and extent: each row has to pass the checks of the table above that come
// before its own. A type code of 4 thus comes with two sound lateral widths, because their shape
// and size are checked before the code's range, as UnknownTypeCodeStillChecksLateralWidths shows.
std::vector<Refusal> limitRefusals() {
  // The large data is made from extents alone. 65536 x 65536 is 2^32 elements, or 32 GiB as
  // doubles. 2^40 x 2^40 is 2^80, which wraps to 0 in 64 bits, so a size check that simply
  // multiplies the extents would take that data for empty or small.
  return {
      {"NoInputAtAll", [] { return std::vector<Array>(); }, 1, "Three or four input arguments required for F-Transform."},
      {"TypeCodeInt32", [] { return inputs(picture(), pair(2, 3), makeOfClass(ArrayClass::Int32, 1, 1)); }, 1, kTypeCodeNumber},
      {"TypeCodeSingle", [] { return inputs(picture(), pair(2, 3), makeOfClass(ArrayClass::Single, 1, 1)); }, 1, kTypeCodeNumber},
      {"TypeCodeLogical", [] { return inputs(picture(), pair(2, 3), makeOfClass(ArrayClass::Logical, 1, 1)); }, 1, kTypeCodeNumber},
      {"TypeCodeChar", [] { return inputs(picture(), pair(2, 3), makeOfClass(ArrayClass::Char, 1, 1)); }, 1, kTypeCodeNumber},
      {"TypeCodeEmpty", [] { return inputs(picture(), pair(2, 3), makeDouble(0, 0)); }, 1, kTypeCodeNumber},
      {"TypeCodeEmptyRow", [] { return inputs(picture(), pair(2, 3), makeDouble(1, 0)); }, 1, kTypeCodeNumber},
      {"TypeCodeSparse", [] { return inputs(picture(), pair(2, 3), standin::makeSparse(1, 1, {3})); }, 1, kTypeCodeNumber},
      {"TypeCodeComplex", [] { return inputs(picture(), pair(2, 3), standin::makeComplex(1, 1, {3}, {1})); }, 1, kTypeCodeNumber},
      {"TypeCodeComplexWithZeroImaginaryPart", [] { return inputs(picture(), pair(2, 3), pair(1, 1), standin::makeComplex(1, 1, {1}, {0})); }, 1, kTypeCodeNumber},
      {"TypeCodeBadBeforeTooManyOutputs", [] { return inputs(picture(), pair(2, 3), makeDouble(0, 1)); }, 2, kTypeCodeNumber},
      {"TypeCode4", [] { return inputs(picture(), pair(2, 3), pair(1, 1), makeScalar(4)); }, 1, kTypeCodeRange},
      {"TypeCodeMinus1", [] { return inputs(rowData(), makeScalar(2), makeScalar(1), makeScalar(-1)); }, 1, kTypeCodeRange},
      {"TypeCodeNaNFourInputs", [] { return inputs(picture(), pair(2, 3), pair(1, 1), makeScalar(kNaN)); }, 1, kTypeCodeRange},
      {"TypeCode1e10FourInputs", [] { return inputs(picture(), pair(2, 3), pair(1, 1), makeScalar(1e10)); }, 1, kTypeCodeRange},
      {"TypeCodeRangeBeforeEmptyData", [] { return inputs(makeDouble(0, 0), pair(2, 3), pair(1, 1), makeScalar(5)); }, 1, kTypeCodeRange},
      {"EmptyDataZeroByZero", [] { return inputs(makeDouble(0, 0), pair(1, 1), makeScalar(3)); }, 1, "Input data must not be empty."},
      {"EmptyDataOneByZero", [] { return inputs(makeDouble(1, 0), makeScalar(1), makeScalar(3)); }, 1, "Input data must not be empty."},
      {"EmptyDataZeroByOne", [] { return inputs(makeDouble(0, 1), makeScalar(1), makeScalar(0)); }, 1, "Input data must not be empty."},
      {"EmptyDataZeroByFive", [] { return inputs(makeDouble(0, 5), pair(1, 1), pair(1, 1), makeScalar(1)); }, 1, "Input data must not be empty."},
      {"DataOf2To32Elements", [] { return inputs(standin::makeShapeOnly(65536, 65536), pair(1, 1), makeScalar(3)); }, 1, "Input data is too large."},
      {"RowOf2To32Elements", [] { return inputs(standin::makeShapeOnly(1, 4294967296ULL), makeScalar(1), makeScalar(3)); }, 1, "Input data is too large."},
      {"DataOfHugeExtents", [] { return inputs(standin::makeShapeOnly(1ULL << 40, 1ULL << 40), pair(1, 1), makeScalar(0)); }, 1, "Input data is too large."},
      {"WidthZero", [] { return inputs(rowData(), makeScalar(0), makeScalar(3)); }, 1, kWidthsPositive},
      {"WidthNegative", [] { return inputs(rowData(), makeScalar(-2), makeScalar(0)); }, 1, kWidthsPositive},
      {"WidthNaN", [] { return inputs(picture(), pair(2, kNaN), makeScalar(3)); }, 1, kWidthsPositive},
      {"WidthInfinite", [] { return inputs(picture(), pair(kInf, 2), pair(1, 1), makeScalar(1)); }, 1, kWidthsPositive},
      {"SecondWidthNegative", [] { return inputs(picture(), pair(2, -1), makeScalar(0)); }, 1, kWidthsPositive},
      {"PictureKernelWidthBelowOne", [] { return inputs(picture(), pair(0.5, 2), makeScalar(0)); }, 1, kWidthsAtLeastOne},
      {"PictureKernelSecondWidthBelowOne", [] { return inputs(picture(), pair(2, 0.99), makeScalar(0)); }, 1, kWidthsAtLeastOne},
      {"PictureKernelWidthsOfProduct65536", [] { return inputs(picture(), pair(256, 256.5), makeScalar(0)); }, 1, kWidthsTooLarge},
      {"PictureKernelWidthOf2To32", [] { return inputs(picture(), pair(4294967296.0, 1), makeScalar(0)); }, 1, kWidthsTooLarge},
      {"PictureKernelHugeWidths", [] { return inputs(picture(), pair(1e300, 1e300), makeScalar(0.9)); }, 1, kWidthsTooLarge},
      {"LateralWidthNegative", [] { return inputs(rowData(), makeScalar(2), makeScalar(-1), makeScalar(1)); }, 1, kLateralValues},
      {"LateralWidthNaN", [] { return inputs(picture(), pair(2, 3), pair(1, kNaN), makeScalar(2)); }, 1, kLateralValues},
      {"LateralWidthInfinite", [] { return inputs(picture(), pair(2, 3), pair(kInf, 1), makeScalar(1)); }, 1, kLateralValues},
      {"TinyWidthOnAVector", [] { return inputs(rowData(), makeScalar(1e-9), makeScalar(3)); }, 1, kCounts},
      {"TinyWidthOnAPicture", [] { return inputs(picture(), pair(2, 1e-300), makeScalar(3)); }, 1, kCounts},
      {"HugeLateralWidth", [] { return inputs(picture(), pair(1, 1), pair(1e300, 0), makeScalar(2)); }, 1, kCounts},
      {"HugeLateralWidthOnAVector", [] { return inputs(rowData(), makeScalar(1e-300), makeScalar(1e300), makeScalar(1)); }, 1, kCounts},
      {"SingleSampleWithoutBasicFunction", [] { return inputs(makeScalar(5), makeScalar(2), makeScalar(0), makeScalar(1)); }, 1, kCounts},
      {"SingleSampleWithoutBasicFunctionUpper", [] { return inputs(makeScalar(5), makeScalar(2), makeScalar(0), makeScalar(2)); }, 1, kCounts},
  };
}

using Param = std::tuple<Which, Refusal>;

// Sets no hook and no fill, so it needs no SetUp; Plugin::call clears the host's record before the
// plug-in runs.
class RefusedCall : public testing::TestWithParam<Param> {};

// Runs one row on one plug-in and checks every trace the call could leave: warnings, output slots,
// created arrays and requests for the data.
TEST_P(RefusedCall, SendsOneWarningAndLeavesOutputUnassigned) {
  const auto& [which, refusal] = GetParam();
  const Plugin& plugin = pluginFor(which);
  // Owns the inputs to the end of the test. The raw pointers in arguments refer to them, and the
  // request counts are still asked for after the call.
  const std::vector<Array> owned = refusal.make();
  std::vector<const mxArray*> arguments;
  for (const Array& a : owned) arguments.push_back(a.get());

  const CallResult result = plugin.call(arguments, refusal.outputCount);

  // Comparing the whole list checks the text and the count at once: no warning, or a second one,
  // fails as well.
  EXPECT_EQ(result.warnings, std::vector<std::string>{refusal.text});
  EXPECT_EQ(result.output, nullptr);
  // Matters for the rows that ask for two or three outputs.
  EXPECT_TRUE(result.otherSlotsUntouched);
  // Counts arrays made, not arrays still alive, so one that was created and then destroyed before
  // the refusal would fail here too.
  EXPECT_EQ(standin::createdCount(), 0u);
  // With a single input, the data is also the type code and has to be read; with none, there is no
  // arguments[0].
  if (arguments.size() > 1) {
    // The library reads the data first of all; a refused call never asks for
    // it (unless the data is the type code too).
    EXPECT_EQ(standin::dataRequests(arguments[0]), 0u);
  }
  // The type code's data is read on every call, and Octave 7 leaks the
  // extents it handed out for a complex array once its data is read: a
  // complex type code is refused before its extents are asked for.
  if (!arguments.empty() && mxIsComplex(arguments.back())) {
    // Reached by the rows whose last input is complex. The test for an empty list must come first,
    // because back() on an empty vector is undefined.
    EXPECT_EQ(standin::extentRequests(arguments.back()), 0u);
  }
}

// The prefix keeps names unique, as each row runs once per plug-in: FiveInputs becomes
// Direct_FiveInputs and Filter_FiveInputs.
std::string caseName(const testing::TestParamInfo<Param>& info) {
  return (std::get<0>(info.param) == Which::Direct ? "Direct_" : "Filter_") +
         std::get<1>(info.param).name;
}

// Combine yields tuples in the order of its arguments, which has to match Param: the plug-in
// first, then the row.
INSTANTIATE_TEST_SUITE_P(ArgumentChecks, RefusedCall,
                         testing::Combine(testing::Values(Which::Direct, Which::Filter),
                                          testing::ValuesIn(argumentCheckRefusals())),
                         caseName);

INSTANTIATE_TEST_SUITE_P(CallLimits, RefusedCall,
                         testing::Combine(testing::Values(Which::Direct, Which::Filter),
                                          testing::ValuesIn(limitRefusals())),
                         caseName);

}  // namespace
