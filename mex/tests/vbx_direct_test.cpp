// vbx_direct on the stand-in host: the shape of its result and the values,
// which are exactly what the library's direct entry points write.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "libftransform.h"
#include "result_check.h"

namespace {

using standin::Array;
using standin::makeDouble;
using standin::makeRow;
using standin::makeScalar;

// One call and the size its result must have. For pictures the first width goes with the columns
// and the second with the rows: 100x200 with widths 10 and 4 gives ceil(99/4) + 1 = 26 rows and
// ceil(199/10) + 1 = 21 columns.
struct DirectCase {
  std::string name;
  std::size_t rows, columns;
  std::vector<double> widths;
  std::vector<double> lateral;  // empty: three-input call
  double typeCode;
  bool widthsAsColumn;
  std::size_t resultRows, resultColumns;
};

void PrintTo(const DirectCase& c, std::ostream* os) { *os << c.name; }

// The library's components for the same data, into an array of the given size.
std::vector<double> libraryDirect(const DirectCase& c, const std::vector<double>& samples) {
  // The library is not told the size of this buffer, so resultRows * resultColumns must be the
  // true component count of the call.
  std::vector<double> output(c.resultRows * c.resultColumns);
  const int t = static_cast<int>(c.typeCode);
  // A single row or column, 1x1 included, takes the vector entry point, which reads one width.
  // Absent lateral widths become 0.0 here and a null pointer for pictures.
  if (c.rows == 1 || c.columns == 1) {
    const double lateral = c.lateral.empty() ? 0.0 : c.lateral[0];
    tesmo::directVector(samples.data(), static_cast<unsigned>(samples.size()), c.widths[0],
                        lateral, t, output.data());
  } else {
    tesmo::directPicture(samples.data(), static_cast<unsigned>(c.rows),
                         static_cast<unsigned>(c.columns), c.widths.data(),
                         c.lateral.empty() ? nullptr : c.lateral.data(), t, output.data());
  }
  return output;
}

// Passes data, widths, optional lateral widths and type code in that order. The list holds plain
// pointers to the local arrays, which have to stay alive until call returns.
CallResult callDirect(const DirectCase& c, const std::vector<double>& samples, int outputCount) {
  Array x = makeDouble(c.rows, c.columns, samples);
  Array h = c.widthsAsColumn ? standin::makeColumn(c.widths) : makeRow(c.widths);
  Array l = makeRow(c.lateral);
  Array t = makeScalar(c.typeCode);
  std::vector<const mxArray*> inputs = {x.get(), h.get()};
  if (!c.lateral.empty()) inputs.push_back(l.get());
  inputs.push_back(t.get());
  return directPlugin().call(inputs, outputCount);
}

// Output 1 is made whether one output or none is requested (ans).
using DirectParam = std::tuple<DirectCase, int>;

class DirectResult : public OnFreshHost<testing::TestWithParam<DirectParam>> {};

TEST_P(DirectResult, HasOneElementPerComponentAndTheLibrarysValues) {
  const auto& [c, outputCount] = GetParam();
  const std::vector<double> samples = testSamples(c.rows * c.columns, 7);
  const CallResult result = callDirect(c, samples, outputCount);
  expectFilledOutput(result, c.resultRows, c.resultColumns);
  if (result.output) expectSameBits(valuesOf(result.output.get()), libraryDirect(c, samples));
}

// Combine runs each case with both output counts, so the count has to be in the name: GoogleTest
// needs unique names within a suite.
std::string caseName(const testing::TestParamInfo<DirectParam>& info) {
  return std::get<0>(info.param).name +
         (std::get<1>(info.param) == 1 ? "_OneOutput" : "_NoOutputRequested");
}

const auto kOutputCounts = testing::Values(1, 0);

// For type code 3 an axis of n samples with width h has ceil((n - 1) / h) + 1 components: ten
// samples with width 3 give 4, three with width 0.5 give 5, ten with width 100 still give 2, and
// one sample gives 1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, DirectResult,
    testing::Combine(testing::Values(
        DirectCase{"Row1x10", 1, 10, {3}, {}, 3, false, 1, 4},
        DirectCase{"Column10x1", 10, 1, {3}, {}, 3, false, 4, 1},
        DirectCase{"Picture100x200", 100, 200, {10, 4}, {}, 3, false, 26, 21},
        DirectCase{"Picture100x200WidthsAsColumn", 100, 200, {10, 4}, {}, 3, true, 26, 21},
        DirectCase{"OneByOne", 1, 1, {2}, {}, 3, false, 1, 1},
        DirectCase{"OneByOneLukasiewicz", 1, 1, {2}, {1}, 1, false, 1, 2},
        DirectCase{"RowHalfWidth", 1, 3, {0.5}, {}, 3, false, 1, 5},
        DirectCase{"RowWidthBeyondData", 1, 10, {100}, {}, 3, false, 1, 2}),
        kOutputCounts),
    caseName);

// Sizes for type codes 1 and 2 follow ceil((n - 1) / h) + 2 * ceil(l / h). Ten samples with width
// 3 give 3 + 2 = 5 for lateral width 2, 3 + 4 = 7 for 4, and 3 for 0. A lateral list of {0} is not
// empty, so it is still passed as an input.
INSTANTIATE_TEST_SUITE_P(
    TypeCodes, DirectResult,
    testing::Combine(testing::Values(
        DirectCase{"RowTypeCode0", 1, 10, {3}, {}, 0, false, 1, 4},
        DirectCase{"RowTypeCode1", 1, 10, {3}, {2}, 1, false, 1, 5},
        DirectCase{"ColumnTypeCode2", 10, 1, {3}, {4}, 2, false, 7, 1},
        DirectCase{"RowLukasiewiczZeroLateralWidth", 1, 10, {3}, {0}, 2, false, 1, 3},
        DirectCase{"PictureTypeCode0", 100, 200, {10, 4}, {}, 0, false, 26, 21},
        DirectCase{"PictureTypeCode1", 20, 30, {4, 3}, {2, 5}, 1, false, 11, 10},
        DirectCase{"PictureTypeCode2", 20, 30, {4, 3}, {2, 5}, 2, false, 11, 10},
        DirectCase{"PictureTypeCode3", 20, 30, {4, 3}, {}, 3, false, 8, 9}),
        kOutputCounts),
    caseName);

// The picture kernel counts its nodes with the widths truncated: 11 samples
// with width 2.5 give 6 components along that axis, not 5.
INSTANTIATE_TEST_SUITE_P(
    PictureKernelFractionalWidths, DirectResult,
    testing::Combine(
        testing::Values(DirectCase{"Square11WidthTwoAndAHalf", 11, 11, {2.5, 2.5}, {}, 0, false, 6, 6},
                        DirectCase{"Picture11x13", 11, 13, {2.9, 3.2}, {}, 0, false, 5, 7}),
        kOutputCounts),
    caseName);

TEST(DirectPictureKernel, FractionalWidthsActAsTheirWholeParts) {
  standin::reset();
  const std::vector<double> samples = testSamples(11 * 13, 3);
  const CallResult fractional =
      callDirect({"", 11, 13, {2.9, 3.2}, {}, 0, false, 5, 7}, samples, 1);
  const CallResult whole = callDirect({"", 11, 13, {2, 3}, {}, 0, false, 5, 7}, samples, 1);
  ASSERT_NE(fractional.output, nullptr);
  ASSERT_NE(whole.output, nullptr);
  expectSameBits(valuesOf(fractional.output.get()), valuesOf(whole.output.get()));
}

// Only the truncated first value of T counts.
struct ActsAs {
  std::string name;
  std::vector<double> typeCode;
  double actsAs;
  // Goes with actsAs: true for 1 and 2, which take lateral widths, and false for 0 and 3.
  bool fourInputs;
};

void PrintTo(const ActsAs& c, std::ostream* os) { *os << c.name; }

class DirectTypeCode : public testing::TestWithParam<ActsAs> {};

TEST_P(DirectTypeCode, GivesTheResultOfItsTruncatedValue) {
  standin::reset();
  const ActsAs& c = GetParam();
  const std::vector<double> samples = testSamples(12 * 9, 5);
  Array x = makeDouble(12, 9, samples), h = makeRow({2, 3}), l = makeRow({1, 2});
  Array given = makeRow(c.typeCode), plain = makeScalar(c.actsAs);
  std::vector<const mxArray*> inputs = {x.get(), h.get()};
  if (c.fourInputs) inputs.push_back(l.get());
  inputs.push_back(given.get());
  const CallResult actual = directPlugin().call(inputs);
  // The type code is last in both the three-input and the four-input form, so replacing the last
  // entry leaves the rest of the call unchanged.
  inputs.back() = plain.get();
  const CallResult expected = directPlugin().call(inputs);
  ASSERT_NE(actual.output, nullptr);
  ASSERT_NE(expected.output, nullptr);
  EXPECT_TRUE(actual.warnings.empty());
  expectSameBits(valuesOf(actual.output.get()), valuesOf(expected.output.get()));
}

// -0.5 must become 0, where rounding down would give -1, and 1.9 must become 1, where rounding to
// nearest would give 2.
INSTANTIATE_TEST_SUITE_P(Readings, DirectTypeCode,
                         testing::Values(ActsAs{"Half", {0.5}, 0, false},
                                         ActsAs{"MinusHalf", {-0.5}, 0, false},
                                         ActsAs{"ThreePointSeven", {3.7}, 3, false},
                                         ActsAs{"TwoPointTwo", {2.2}, 2, true},
                                         ActsAs{"OnePointNine", {1.9}, 1, true},
                                         ActsAs{"FirstOfTwoValues", {3, 1}, 3, false}),
                         [](const testing::TestParamInfo<ActsAs>& info) { return info.param.name; });

// Kept to vectors because for pictures type code 0 truncates the widths, so with fractional ones
// it can differ from 3.
TEST(DirectTypeCodes, ZeroAndThreeAgreeOnVectors) {
  standin::reset();
  const std::vector<double> samples = testSamples(25, 9);
  const CallResult zero = callDirect({"", 1, 25, {4}, {}, 0, false, 1, 7}, samples, 1);
  const CallResult three = callDirect({"", 1, 25, {4}, {}, 3, false, 1, 7}, samples, 1);
  ASSERT_NE(zero.output, nullptr);
  ASSERT_NE(three.output, nullptr);
  expectSameBits(valuesOf(zero.output.get()), valuesOf(three.output.get()));
}

// With width 1 each sample lies on its own node, where its triangle is 1 and the neighbouring ones
// are 0. Each component is then one unaltered sample, and the result keeps the 6x5 size.
TEST(DirectValues, WidthOneGivesTheSamplesBack) {
  standin::reset();
  const std::vector<double> samples = testSamples(6 * 5, 2);
  for (double typeCode : {0.0, 3.0}) {
    const CallResult result =
        callDirect({"", 6, 5, {1, 1}, {}, typeCode, false, 6, 5}, samples, 1);
    ASSERT_NE(result.output, nullptr);
    expectSameBits(valuesOf(result.output.get()), samples);
  }
}

}  // namespace
