// A lateral width of -0 is a width of 0: each basic function is 1 on its own
// element and 0 elsewhere. Taken literally, the slopes' division by -0 made
// every degree left of a plateau 1, so that the Lukasiewicz components took
// in the samples of all earlier elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "fuzzy_covering.h"
#include "libftransform.h"
#include "matrix_helpers.h"

namespace {

using refptr::CountedPtr;
using tesmo::FuzzyCovering;

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The element that holds x: a node belongs to the element on its left, 0 to
// element 0.
int elementOf(double x, double h) { return x == 0.0 ? 0 : static_cast<int>(std::ceil(x / h)) - 1; }

TEST(NegativeZeroLateralWidth, GivesOneElementPlateausLikeZero) {
  const double h = 2.0;
  const CountedPtr<FuzzyCovering> c(tesmo::makeCovering(10, h, -0.0, 1));
  ASSERT_EQ(c->count(), 5);
  for (int k = 0; k < 5; ++k)
    for (double x = 0.0; x <= 9.0; x += 0.25)
      EXPECT_EQ(c->membership(k, x), elementOf(x, h) == k ? 1.0 : 0.0) << "k = " << k << ", x = " << x;
}

TEST(NegativeZeroLateralWidth, IsStoredAsZero) {
  const CountedPtr<FuzzyCovering> c(tesmo::makeCovering(10, 2.0, -0.0, 2));
  const auto* trapezoids = dynamic_cast<const tesmo::TrapezoidCovering*>(c.get());
  ASSERT_NE(trapezoids, nullptr);
  EXPECT_FALSE(std::signbit(trapezoids->lateralWidth));
  EXPECT_FALSE(std::signbit(trapezoids->lateralRatio));
  EXPECT_EQ(trapezoids->lateralSteps, 0);
}

// Samples in quarters within [0, 1], where the Lukasiewicz operations with a
// degree of 1 give the sample itself exactly.
const std::vector<double> kSamples = {0.75, 0.25, 0.5, 1.0, 0.5, 0.25, 0.75, 0.0, 0.5, 1.0};

// Lower components: the least sample of each element; upper: the greatest.
std::vector<double> elementExtremes(const std::vector<double>& samples, double h, bool lower) {
  std::vector<double> extremes(static_cast<std::size_t>(elementOf(samples.size() - 1.0, h)) + 1,
                               lower ? 1.0 : 0.0);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    double& e = extremes[static_cast<std::size_t>(elementOf(static_cast<double>(i), h))];
    e = lower ? std::min(e, samples[i]) : std::max(e, samples[i]);
  }
  return extremes;
}

class NegativeZeroLateralWidthVector : public testing::TestWithParam<int> {};

TEST_P(NegativeZeroLateralWidthVector, DirectGivesTheExtremeOfEachElement) {
  const int t = GetParam();
  const std::vector<double> expected = elementExtremes(kSamples, 2.0, t == 1);
  std::vector<double> components(expected.size(), -1.0);
  tesmo::directVector(kSamples.data(), 10, 2.0, -0.0, t, components.data());
  for (std::size_t k = 0; k < expected.size(); ++k)
    EXPECT_EQ(components[k], expected[k]) << "component " << k;
}

TEST_P(NegativeZeroLateralWidthVector, FilterGivesEachSampleItsElementsComponent) {
  const int t = GetParam();
  const std::vector<double> extremes = elementExtremes(kSamples, 2.0, t == 1);
  std::vector<double> filtered(kSamples.size(), -1.0);
  tesmo::filterVector(kSamples.data(), 10, 2.0, -0.0, t, filtered.data());
  for (std::size_t i = 0; i < kSamples.size(); ++i)
    EXPECT_EQ(filtered[i], extremes[static_cast<std::size_t>(elementOf(static_cast<double>(i), 2.0))])
        << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(LowerAndUpper, NegativeZeroLateralWidthVector, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                           return info.param == 1 ? "Lower" : "Upper";
                         });

// On a picture one axis with -0 and the other with a slope: the same bits as
// with +0, in the direct and the filter entry point.
TEST(NegativeZeroLateralWidth, PictureGivesTheBitsOfZero) {
  const unsigned rows = 6, columns = 7;
  std::vector<double> samples(rows * columns);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.125 * static_cast<double>((i * 5) % 9);
  const double widths[] = {0.5, 0.75};
  const double negativeZero[] = {-0.0, 2.0}, zero[] = {0.0, 2.0};
  for (int t : {1, 2}) {
    const int kx = tesmo::countComponentsX(columns, widths, zero, t);
    const int ky = tesmo::countComponentsY(rows, widths, zero, t);
    ASSERT_EQ(tesmo::countComponentsX(columns, widths, negativeZero, t), kx);
    std::vector<double> a(static_cast<std::size_t>(kx * ky)), b(a.size());
    tesmo::directPicture(samples.data(), rows, columns, widths, negativeZero, t, a.data());
    tesmo::directPicture(samples.data(), rows, columns, widths, zero, t, b.data());
    for (std::size_t k = 0; k < a.size(); ++k)
      EXPECT_TRUE(sameBits(a[k], b[k])) << "type code " << t << ", component " << k;
    std::vector<double> fa(samples.size()), fb(samples.size());
    tesmo::filterPicture(samples.data(), rows, columns, widths, negativeZero, t, fa.data());
    tesmo::filterPicture(samples.data(), rows, columns, widths, zero, t, fb.data());
    for (std::size_t k = 0; k < fa.size(); ++k)
      EXPECT_TRUE(sameBits(fa[k], fb[k])) << "type code " << t << ", pixel " << k;
  }
}

}  // namespace
