// vbx_filter on the stand-in host: the result has the size of the data for
// every type code and holds exactly what the library's filter writes.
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

// In the parameterised suite each shape runs with all four type codes, so its lateral widths have
// to be filled in even though codes 0 and 3 do not use them.
struct Shape {
  std::string name;
  std::size_t rows, columns;
  std::vector<double> widths, lateral;  // lateral widths for type codes 1 and 2
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

// The shape, the type code and the number of outputs requested: output 1
// is made for none (ans) as for one.
using Param = std::tuple<Shape, int, int>;

std::vector<double> libraryFilter(const Shape& s, int t, const std::vector<double>& samples) {
  // The filter writes one value per sample, so the buffer takes its size from the samples and not
  // from a component count.
  std::vector<double> output(samples.size());
  // The lateral widths are read only under this condition, so a shape without them can still be
  // used with codes 0 and 3.
  const bool lateral = t == 1 || t == 2;
  if (s.rows == 1 || s.columns == 1)
    tesmo::filterVector(samples.data(), static_cast<unsigned>(samples.size()), s.widths[0],
                        lateral ? s.lateral[0] : 0.0, t, output.data());
  else
    tesmo::filterPicture(samples.data(), static_cast<unsigned>(s.rows),
                         static_cast<unsigned>(s.columns), s.widths.data(),
                         lateral ? s.lateral.data() : nullptr, t, output.data());
  return output;
}

CallResult callFilter(const Shape& s, int t, const std::vector<double>& samples, int outputs) {
  Array x = makeDouble(s.rows, s.columns, samples), h = makeRow(s.widths);
  Array l = makeRow(s.lateral), code = makeScalar(t);
  std::vector<const mxArray*> inputs = {x.get(), h.get()};
  // Must stay the same condition as in libraryFilter, or the plug-in and the library would be
  // compared on different calls.
  if (t == 1 || t == 2) inputs.push_back(l.get());
  inputs.push_back(code.get());
  return filterPlugin().call(inputs, outputs);
}

class FilterResult : public OnFreshHost<testing::TestWithParam<Param>> {};

TEST_P(FilterResult, KeepsTheSizeAndHoldsTheLibrarysValues) {
  const auto& [shape, t, outputCount] = GetParam();
  const std::vector<double> samples = testSamples(shape.rows * shape.columns, 11);
  const CallResult result = callFilter(shape, t, samples, outputCount);
  expectFilledOutput(result, shape.rows, shape.columns);
  if (result.output) expectSameBits(valuesOf(result.output.get()), libraryFilter(shape, t, samples));
}

// Five shapes, four type codes and two output counts make 40 tests. OneByOne needs a lateral width
// above 0, since a single sample with lateral width 0 has no basic function under codes 1 and 2.
// The 0 in PictureFractionalWidths belongs to an axis of 11 samples, where it is allowed.
INSTANTIATE_TEST_SUITE_P(
    EveryTypeCode, FilterResult,
    testing::Combine(testing::Values(Shape{"Row1x10", 1, 10, {3}, {2}},
                                     Shape{"Column10x1", 10, 1, {3}, {2}},
                                     Shape{"OneByOne", 1, 1, {2}, {1}},
                                     Shape{"Picture100x200", 100, 200, {10, 4}, {3, 1}},
                                     Shape{"PictureFractionalWidths", 11, 13, {2.5, 3.5}, {0.5, 0}}),
                     testing::Values(0, 1, 2, 3), testing::Values(1, 0)),
    [](const testing::TestParamInfo<Param>& info) {
      return std::get<0>(info.param).name + "_TypeCode" + std::to_string(std::get<1>(info.param)) +
             (std::get<2>(info.param) == 1 ? "_OneOutput" : "_NoOutputRequested");
    });

// Each component equals one sample when the width is 1, and each position is rebuilt from the one
// triangle that is 1 there, so even the bits must match. The shape has no lateral widths, which
// limits the loop to codes 0 and 3.
TEST(FilterValues, WidthOneGivesThePictureBack) {
  standin::reset();
  const Shape shape{"", 6, 5, {1, 1}, {}};
  const std::vector<double> samples = testSamples(30, 4);
  for (int t : {0, 3}) {
    const CallResult result = callFilter(shape, t, samples, 1);
    ASSERT_NE(result.output, nullptr);
    expectSameBits(valuesOf(result.output.get()), samples);
  }
}

}  // namespace
