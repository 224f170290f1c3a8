// The one count of components along an axis: what the plug-ins size their
// output by and check a call against. Near INT_MAX it must still tell a
// count that fits from one beyond, also where the covering itself can only
// hold the saturated count; the picture kernel counts with its truncated
// widths. Every expected count is worked out by hand from ceil((n - 1) / h)
// + 1 (triangles) or ceil((n - 1) / h) + 2 ceil(w / h) (trapezoids).
#include "component_count.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "libftransform.h"
#include "matrix_helpers.h"
#include "picture_ftransform.h"

namespace {

using tesmo::detail::AxisOf;

constexpr std::int64_t kIntMax = 2147483647;
// What a count beyond INT_MAX built on a saturated piece reads as.
constexpr std::int64_t kBeyond = kIntMax + 1;

// 1 / h just below a whole number: ceil(1 / h) is that number.
double widthForCeiling(double elements) { return 1.0 / (elements - 0.5); }

struct CountCase {
  const char* name;
  AxisOf axis;
  unsigned length;
  double h;
  double w;
  int typeCode;
  std::int64_t expected;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

const CountCase kCases[] = {
    {"Trapezoids100By10Slope5", AxisOf::vector, 100, 10, 5, 1, 12},
    {"OneSampleWithoutSlopes", AxisOf::vector, 1, 2, 0, 2, 0},
    // 2^31 - 2 elements and the last node.
    {"TrianglesAtIntMax", AxisOf::vector, 2, widthForCeiling(2147483646.0), 0, 3, kIntMax},
    // 2^31 elements: the partition holds INT_MAX of them.
    {"TrianglesBeyondIntMax", AxisOf::vector, 2, std::ldexp(1.0, -31), 0, 3, kBeyond},
    {"TrapezoidsWithoutSlopesAtIntMax", AxisOf::vector, 2, widthForCeiling(2147483647.0), 0, 1,
     kIntMax},
    // 2^31 elements without slopes: the covering's own count would be INT_MAX.
    {"TrapezoidsWithoutSlopesBeyondIntMax", AxisOf::vector, 2, std::ldexp(1.0, -31), 0, 1,
     kBeyond},
    {"SlopesAtIntMax", AxisOf::vector, 2, 1, 1073741823, 2, kIntMax},
    {"SlopesJustBeyondIntMax", AxisOf::vector, 2, 1, 1073741823.5, 2, 2147483649},
    // 3e9 lateral steps: the covering holds INT_MAX of them.
    {"SlopesBeyondTheIntRange", AxisOf::vector, 2, 1, 3e9, 1, kBeyond},
    {"TypeCode0OnAVectorTakesTriangles", AxisOf::vector, 11, 2.5, 0, 0, 5},
    {"TypeCode3OnAPictureTakesTriangles", AxisOf::picture, 11, 2.5, 0, 3, 5},
    {"TrapezoidsOnAPicture", AxisOf::picture, 11, 2.5, 1, 2, 6},
};

// The picture kernel's nodes: ceil((n - 1) / trunc(h)) + 1.
const CountCase kKernelCases[] = {
    {"TruncatesTheWidth", AxisOf::picture, 11, 2.5, 0, 0, 6},
    {"WholeWidth", AxisOf::picture, 11, 2, 0, 0, 6},
    {"OneSample", AxisOf::picture, 1, 3.9, 0, 0, 1},
};

std::string caseName(const testing::TestParamInfo<CountCase>& info) {
  return std::string(info.param.name);
}

class ComponentCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(ComponentCountTest, CountsAsWorkedOut) {
  const CountCase& c = GetParam();
  EXPECT_EQ(tesmo::detail::componentCount(c.axis, c.length, c.h, c.w, c.typeCode), c.expected);
}

// countComponents gives the size of the covering that the transform is built
// over, saturated where the covering saturates.
TEST_P(ComponentCountTest, CountComponentsIsTheCoveringSize) {
  const CountCase& c = GetParam();
  const refptr::CountedPtr<tesmo::FuzzyCovering> covering(
      tesmo::makeCovering(c.length, c.h, c.w, c.typeCode));
  EXPECT_EQ(tesmo::countComponents(c.length, c.h, c.w, c.typeCode), covering->count());
}

INSTANTIATE_TEST_SUITE_P(Table, ComponentCountTest, testing::ValuesIn(kCases), caseName);

class PictureKernelCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(PictureKernelCountTest, CountsAsWorkedOut) {
  const CountCase& c = GetParam();
  EXPECT_EQ(tesmo::detail::componentCount(c.axis, c.length, c.h, c.w, c.typeCode), c.expected);
}

// The number of components the kernel writes along the axis.
TEST_P(PictureKernelCountTest, IsTheKernelsOwnCount) {
  const CountCase& c = GetParam();
  using Kernel = tesmo::PictureFTransform<double, double>;
  const std::uint32_t written = Kernel::componentsAlong(c.length, static_cast<std::uint32_t>(c.h));
  EXPECT_EQ(tesmo::detail::componentCount(c.axis, c.length, c.h, c.w, c.typeCode), written);
}

INSTANTIATE_TEST_SUITE_P(Table, PictureKernelCountTest, testing::ValuesIn(kKernelCases),
                         caseName);

}  // namespace
