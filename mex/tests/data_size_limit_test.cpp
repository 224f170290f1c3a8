// The limit on the number of data elements, on both sides: 2^32 - 1 is
// taken and 2^32 refused, however the rows and columns make it. The data are
// arrays with a shape and no storage, so nothing large is allocated; a call
// carries a bad width too, and the size shows by which warning comes: the
// check after the size check (the width's) for a size that is taken, the
// size's own for one that is not.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "result_check.h"

namespace {

using standin::Array;
using standin::makeRow;
using standin::makeScalar;

const std::string kTooLarge = "Input data is too large.";
const std::string kWidths = "Partition element widths has to be positive and finite.";
const std::string kLateral = "Lateral triangle widths has to be non-negative and finite.";

constexpr std::size_t k2To32 = std::size_t{1} << 32;

struct SizeCase {
  std::string name;
  std::size_t rows, columns;
  // The widths, lateral widths and type code after the data.
  std::function<std::vector<Array>()> rest;
  std::string warning;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

// A negative width: the warning of the check that follows the size check.
std::vector<Array> badWidth(bool picture) {
  std::vector<Array> v;
  v.push_back(picture ? makeRow({-1, 1}) : makeScalar(-1));
  v.push_back(makeScalar(3));
  return v;
}

std::vector<Array> pictureBadWidth() { return badWidth(true); }
std::vector<Array> vectorBadWidth() { return badWidth(false); }

// Good widths and a negative lateral width: a warning further on still.
std::vector<Array> pictureBadLateral() {
  std::vector<Array> v;
  v.push_back(makeRow({1, 1}));
  v.push_back(makeRow({1, -1}));
  v.push_back(makeScalar(1));
  return v;
}

std::vector<SizeCase> sizeCases() {
  return {
      // 2^32 - 1 = 65535 * 65537 = 255 * 16843009: taken.
      {"Taken65535x65537", 65535, 65537, pictureBadWidth, kWidths},
      {"Taken65537x65535", 65537, 65535, pictureBadWidth, kWidths},
      {"Taken255x16843009", 255, 16843009, pictureBadWidth, kWidths},
      {"TakenRowOf2To32Minus1", 1, k2To32 - 1, vectorBadWidth, kWidths},
      {"TakenColumnOf2To32Minus1", k2To32 - 1, 1, vectorBadWidth, kWidths},
      {"Taken65535x65537ToTheLateralWidths", 65535, 65537, pictureBadLateral, kLateral},
      // 2^32 and just past it: refused before the widths are looked at. In
      // 32 bits these products wrap to 0 and to 65536.
      {"Refused65536x65536", 65536, 65536, pictureBadWidth, kTooLarge},
      {"Refused2x2To31", 2, k2To32 / 2, pictureBadWidth, kTooLarge},
      {"Refused65536x65537", 65536, 65537, pictureBadWidth, kTooLarge},
      {"RefusedRowOf2To32", 1, k2To32, vectorBadWidth, kTooLarge},
      {"RefusedColumnOf2To32", k2To32, 1, vectorBadWidth, kTooLarge},
      {"Refused65536x65536BeforeTheLateralWidths", 65536, 65536, pictureBadLateral, kTooLarge},
  };
}

using Param = std::tuple<Which, SizeCase>;

class DataSizeLimit : public OnFreshHost<testing::TestWithParam<Param>> {};

TEST_P(DataSizeLimit, ShowsByTheWarning) {
  const auto& [which, c] = GetParam();
  const Array data = standin::makeShapeOnly(c.rows, c.columns);
  const std::vector<Array> rest = c.rest();
  std::vector<const mxArray*> inputs = {data.get()};
  for (const Array& a : rest) inputs.push_back(a.get());

  const CallResult result = pluginFor(which).call(inputs);

  EXPECT_EQ(result.warnings, std::vector<std::string>{c.warning});
  EXPECT_EQ(result.output, nullptr);
  EXPECT_EQ(standin::createdCount(), 0u);
  EXPECT_EQ(standin::dataRequests(data.get()), 0u);
}

INSTANTIATE_TEST_SUITE_P(BothSides, DataSizeLimit,
                         testing::Combine(testing::Values(Which::Direct, Which::Filter),
                                          testing::ValuesIn(sizeCases())),
                         [](const testing::TestParamInfo<Param>& info) {
                           return (std::get<0>(info.param) == Which::Direct ? "Direct_"
                                                                            : "Filter_") +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
