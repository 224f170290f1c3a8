/*
 * Runs the picture kernel's direct, inverse and filter operations with double and int samples and
 * components, on pictures small enough to work out the expected values by hand. Direct turns
 * samples into components, each a mean weighted by the product of two triangles centred on a node;
 * inverse interpolates between the nodes, and filter gives the result of one followed by the
 * other. The helpers run one operation on a fresh kernel and check that no mask is left behind.
 * Apart from one tolerance check results are compared exactly, so a change in the order of
 * rounding can fail a test as surely as a wrong weight.
 */
#include "picture_ftransform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using tesmo::PictureFTransform;
using DD = PictureFTransform<double, double>;
using DI = PictureFTransform<double, int>;
using ID = PictureFTransform<int, double>;
using II = PictureFTransform<int, int>;

// A picture of xCount lines of yCount samples, sample (x, y) = f(x, y).
template <class T>
std::vector<T> picture(std::uint32_t xCount, std::uint32_t yCount,
                       const std::function<T(std::uint32_t, std::uint32_t)>& f) {
  // The count is widened before multiplying, so the size is not computed in 32 bits. T has to be
  // named by the caller, because it cannot be deduced from a lambda passed as a std::function.
  std::vector<T> p(std::size_t(xCount) * yCount);
  for (std::uint32_t x = 0; x < xCount; ++x) {
    for (std::uint32_t y = 0; y < yCount; ++y) p[x * yCount + y] = f(x, y);
  }
  return p;
}

// Component defaults to Sample, so DD calls need only the kernel type, while kernels with mixed
// types name all three arguments. The output is sized with the kernel's own componentsAlong, and
// component (t, u) lands at t * (components along y) + u.
template <class Kernel, class Sample, class Component = Sample>
std::vector<Component> directOf(const std::vector<Sample>& samples, std::uint32_t xCount,
                                std::uint32_t yCount, std::uint32_t xStep, std::uint32_t yStep) {
  Kernel kernel;
  std::vector<Component> c(std::size_t(Kernel::componentsAlong(xCount, xStep)) *
                           Kernel::componentsAlong(yCount, yStep));
  kernel.direct(samples.data(), xCount, yCount, c.data(), xStep, yStep);
  // A null mask after the call shows that the operation leaves no weight table attached to the
  // object.
  EXPECT_EQ(kernel.mask, nullptr);
  return c;
}

// Sample cannot be deduced, since it appears only in the return type, so callers spell it out. The
// components must already number componentsAlong(xCount, xStep) * componentsAlong(yCount, yStep),
// as nothing here checks their size.
template <class Kernel, class Sample, class Component>
std::vector<Sample> inverseOf(const std::vector<Component>& components, std::uint32_t xCount,
                              std::uint32_t yCount, std::uint32_t xStep, std::uint32_t yStep) {
  Kernel kernel;
  std::vector<Sample> out(std::size_t(xCount) * yCount);
  kernel.inverse(out.data(), xCount, yCount, components.data(), xStep, yStep);
  EXPECT_EQ(kernel.mask, nullptr);
  return out;
}

template <class Kernel, class Sample>
std::vector<Sample> filterOf(const std::vector<Sample>& samples, std::uint32_t xCount,
                             std::uint32_t yCount, std::uint32_t xStep, std::uint32_t yStep) {
  Kernel kernel;
  std::vector<Sample> out(samples.size());
  kernel.filter(samples.data(), xCount, yCount, xStep, yStep, out.data());
  EXPECT_EQ(kernel.mask, nullptr);
  // Filter needs components only as an intermediate, so the pointer must be null again afterwards.
  // After direct it still points at the caller's buffer, which is why directOf makes no such
  // check.
  EXPECT_EQ(kernel.componentValues, nullptr);
  return out;
}

// ---- Size rule ----------------------------------------------------------------

struct SizeCase {
  std::uint32_t count, step, components;
};

// GoogleTest finds this by argument-dependent lookup and prints the case in words instead of as
// raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << "count " << c.count << ", step " << c.step;
}

class ComponentsAlongTest : public testing::TestWithParam<SizeCase> {};

// Nodes sit at 0, step, 2 * step and so on. Five samples with step 2 need nodes 0, 2 and 4; a
// sixth sample, at position 5, adds node 6 beyond the end. One sample needs one node whatever the
// step, and none needs none. In the last case (count - 1) + (step - 1) exceeds 32 bits, so a
// rounding-up division done that way in uint32_t would wrap.
TEST_P(ComponentsAlongTest, CountsNodesUpToTheFirstAtOrBeyondTheLastSample) {
  const SizeCase c = GetParam();
  EXPECT_EQ(DD::componentsAlong(c.count, c.step), c.components);
  EXPECT_EQ(II::componentsAlong(c.count, c.step), c.components);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ComponentsAlongTest,
                         testing::Values(SizeCase{5, 2, 3}, SizeCase{6, 2, 4}, SizeCase{7, 1, 7},
                                         SizeCase{1, 1, 1}, SizeCase{1, 5, 1}, SizeCase{8, 7, 2},
                                         SizeCase{8, 20, 2}, SizeCase{2, 1, 2}, SizeCase{0, 3, 0},
                                         SizeCase{4294967295u, 1, 4294967295u},
                                         SizeCase{4294967295u, 4294967295u, 2}),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                           // Test names must be unique and may hold only letters, digits and
                           // underscores, so a new case needs a count and step pair not yet
                           // listed.
                           return "count" + std::to_string(info.param.count) + "step" +
                                  std::to_string(info.param.step);
                         });

// Along x the nodes are 0, 2 and 4; along y they are 0, 3 and 6, the last one past sample 5. Each
// span is the step plus one, 3 and 4 here, and their product is the span area of 12.
TEST(PictureKernelSizesTest, DirectSetsTheDerivedFields) {
  const auto p = picture<double>(5, 6, [](auto x, auto y) { return double(x + y); });
  std::vector<double> c(3 * 3);
  DD kernel;
  kernel.direct(p.data(), 5, 6, c.data(), 2, 3);
  EXPECT_EQ(kernel.samples, p.data());
  EXPECT_EQ(kernel.componentValues, c.data());
  EXPECT_EQ(kernel.sampleCount, 30u);
  EXPECT_EQ(kernel.xComponents, 3u);
  EXPECT_EQ(kernel.yComponents, 3u);
  EXPECT_EQ(kernel.componentCount, 9u);
  EXPECT_EQ(kernel.xSpan, 3u);
  EXPECT_EQ(kernel.ySpan, 4u);
  EXPECT_EQ(kernel.spanArea, 12u);
  EXPECT_EQ(kernel.mask, nullptr);
}

TEST(PictureKernelDivideTest, FreeDivideFunctions) {
  EXPECT_EQ(tesmo::divide(7.0, std::uint32_t(2)), 3.5);
  EXPECT_EQ(tesmo::divide(7.0, 2.0), 3.5);
  EXPECT_EQ(tesmo::divide(7.0f, std::uint32_t(2)), 3.5f);
  EXPECT_EQ(tesmo::divide(-1.0f, 4.0f), -0.25f);
  // The largest 32-bit divisor must reach the division as a positive value; read as a signed int
  // it would be -1.
  EXPECT_EQ(tesmo::divide(1.0, std::uint32_t(4294967295u)), 1.0 / 4294967295.0);
}

// ---- Direct kernel fixtures --------------------------------------------------------

TEST(PictureDirectTest, FiveByFiveStepsTwoGivesTheWeightedMeans) {
  // The weights are separable and the picture is a sum of x and 10 * y, so each component is the
  // mean x plus ten times the mean y. Along either axis the means are (2 * 0 + 1 * 1) / 3 = 1/3,
  // then 2, then (3 + 2 * 4) / 3 = 11/3. Component (0, 0) is thus 1/3 + 10/3 = 11/3.
  const auto p = picture<double>(5, 5, [](auto x, auto y) { return x + 10.0 * y; });
  const auto c = directOf<DD>(p, 5, 5, 2, 2);
  EXPECT_EQ(c, (std::vector<double>{11.0 / 3, 61.0 / 3, 37, 16.0 / 3, 22, 116.0 / 3, 7, 71.0 / 3,
                                    121.0 / 3}));
}

TEST(PictureDirectTest, LastNodeBeyondTheFinalRowAveragesInsideOnly) {
  const auto p = picture<double>(8, 9, [](auto x, auto) { return double(x); });
  const auto c = directOf<DD>(p, 8, 9, 3, 2);
  ASSERT_EQ(c.size(), 4u * 5u);
  // The nodes along x are 0, 3, 6 and 9, but the samples end at 7. Node 6 loses its weight for x =
  // 8 and gives (4 + 10 + 18 + 14) / 8 = 5.75; node 9 reaches only x = 7 and returns that sample.
  // Dividing by the full weight sum of 9 would be wrong for both.
  const double expected[4] = {2.0 / 3, 3, 5.75, 7};
  for (std::size_t t = 0; t < 4; ++t) {
    for (std::size_t u = 0; u < 5; ++u) EXPECT_EQ(c[t * 5 + u], expected[t]) << t << "," << u;
  }
}

TEST(PictureDirectTest, FinalRowAndColumnOnNodesCountTheLastSampleOnce) {
  const auto ones = picture<double>(10, 9, [](auto, auto) { return 1.0; });
  EXPECT_EQ(directOf<DD>(ones, 10, 9, 3, 2), std::vector<double>(4 * 5, 1.0));
  // A picture of ones cannot show a last sample counted twice, as sum and weights would grow
  // together, but this one can. At the last node the mean x is (7 + 2 * 8 + 3 * 9) / 6 = 25/3 and
  // the mean y is (7 + 2 * 8) / 3 = 23/3, which gives 575/9.
  const auto p = picture<double>(10, 9, [](auto x, auto y) { return double(x * y); });
  const auto c = directOf<DD>(p, 10, 9, 3, 2);
  EXPECT_EQ(c[0 * 5 + 0], 2.0 / 9);
  EXPECT_EQ(c[1 * 5 + 1], 6.0);
  EXPECT_EQ(c[3 * 5 + 4], 575.0 / 9);
}

TEST(PictureDirectTest, UnitStepsCopyTheSamples) {
  const auto p = picture<double>(3, 4, [](auto x, auto y) { return (x * 4.0 + y) * 0.75 - 3.5; });
  EXPECT_EQ(directOf<DD>(p, 3, 4, 1, 1), p);
  const std::vector<double> halves = {-3.5, 2.5, -0.5, 0.5, 1.75, -2.25, 7, -7, 0};
  // With unit steps each component has one sample of weight 1, so what remains is the conversion
  // to int, which cuts toward zero: -3.5 gives -3 and -0.5 gives 0.
  EXPECT_EQ((directOf<DI, double, int>(halves, 3, 3, 1, 1)),
            (std::vector<int>{-3, 2, 0, 0, 1, -2, 7, -7, 0}));
}

TEST(PictureDirectTest, IntegerConstantIsKeptByEveryInstance) {
  const std::uint32_t x = 11, y = 7;
  const std::size_t k = 5 * 3;  // steps 3 and 3
  EXPECT_EQ(directOf<DD>(std::vector<double>(x * y, -6.0), x, y, 3, 3), std::vector<double>(k, -6));
  EXPECT_EQ((directOf<DI, double, int>(std::vector<double>(x * y, -6.0), x, y, 3, 3)),
            std::vector<int>(k, -6));
  EXPECT_EQ((directOf<ID, int, double>(std::vector<int>(x * y, -6), x, y, 3, 3)),
            std::vector<double>(k, -6));
  EXPECT_EQ((directOf<II, int, int>(std::vector<int>(x * y, -6), x, y, 3, 3)),
            std::vector<int>(k, -6));
}

// Component (0, 1) has x weights 2 and 1 and a y weight of 2 on the marked samples, a sum of 6
// over 12, so it rounds to 1 or -1. Component (1, 1) gets 2 over 16 and rounds to 0. The double
// run below confirms the unrounded 0.5 and 0.125.
TEST(PictureDirectTest, IntComponentsRoundHalfAwayFromZero) {
  for (int sign : {1, -1}) {
    auto p = std::vector<int>(25, 0);
    p[0 * 5 + 2] = sign;
    p[1 * 5 + 2] = sign;
    std::vector<int> expected(9, 0);
    expected[0 * 3 + 1] = sign;  // divide(6, 12)
    EXPECT_EQ((directOf<II, int, int>(p, 5, 5, 2, 2)), expected);
  }
  auto p = std::vector<double>(25, 0.0);
  p[0 * 5 + 2] = 1;
  p[1 * 5 + 2] = 1;
  const auto c = directOf<DD>(p, 5, 5, 2, 2);
  EXPECT_EQ(c[0 * 3 + 1], 0.5);
  EXPECT_EQ(c[1 * 3 + 1], 0.125);
}

// For the middle node the exact sum is 8 over 16, which would round to 1. Dropping the fraction at
// each addition to an int leaves 6 over 16, which rounds to 0.
TEST(PictureDirectTest, IntComponentsTruncateAtEveryAddition) {
  const std::vector<double> halves(25, 0.5);
  EXPECT_EQ((directOf<DI, double, int>(halves, 5, 5, 2, 2)), std::vector<int>(9, 0));
  EXPECT_EQ(directOf<DD>(halves, 5, 5, 2, 2), std::vector<double>(9, 0.5));
}

// Guards the sign of weight times sample: taken as unsigned, -3 would become 4294967293. An int
// sum can wrap back to the right value, but a double sum cannot, so both component types are run.
TEST(PictureDirectTest, NegativeIntSamplesGiveNegativeTerms) {
  const std::vector<int> p(5 * 5, -3);
  EXPECT_EQ((directOf<ID, int, double>(p, 5, 5, 2, 2)), std::vector<double>(9, -3.0));
  EXPECT_EQ((directOf<II, int, int>(p, 5, 5, 2, 2)), std::vector<int>(9, -3));
}

// ---- Inverse kernel fixtures -------------------------------------------------------

TEST(PictureInverseTest, CornerTileAloneWithFinalRowAndColumnOnNodes) {
  // The components equal 18 * t + 9 * u on nodes 3 apart, hence 6 * x + 3 * y. Sample (1, 2) is (4
  // * 9 + 1 * 18 + 2 * 27) / 9 = 12.
  const auto out = inverseOf<DD, double, double>({0, 9, 18, 27}, 4, 4, 3, 3);
  EXPECT_EQ(out, picture<double>(4, 4, [](auto x, auto y) { return 6.0 * x + 3.0 * y; }));
  EXPECT_EQ(out[1 * 4 + 2], 12.0);
  EXPECT_EQ(out[3 * 4 + 3], 27.0);
}

// The weights at a sample add up to xStep * yStep even when the last node lies past the picture,
// so a constant survives. The sizes cover final nodes both on and beyond the last sample.
TEST(PictureInverseTest, ConstantComponentsGiveTheConstant) {
  for (std::uint32_t x : {2u, 5u, 10u}) {
    for (std::uint32_t y : {2u, 3u, 9u}) {
      for (std::uint32_t step : {1u, 2u, 4u}) {
        const std::size_t k =
            std::size_t(DD::componentsAlong(x, step)) * DD::componentsAlong(y, step + 1);
        EXPECT_EQ(
            (inverseOf<DD, double, double>(std::vector<double>(k, 2.5), x, y, step, step + 1)),
            std::vector<double>(x * y, 2.5));
        EXPECT_EQ((inverseOf<DI, double, int>(std::vector<int>(k, -3), x, y, step, step + 1)),
                  std::vector<double>(x * y, -3.0));
      }
    }
  }
}

TEST(PictureInverseTest, FinalRowAndColumnAreWrittenByTheirOwnPasses) {
  std::vector<double> f(16);
  for (int t = 0; t < 4; ++t) {
    for (int u = 0; u < 4; ++u) f[t * 4 + u] = 4.0 * t + u;
  }
  const auto out = inverseOf<DD, double, double>(f, 10, 13, 3, 4);
  EXPECT_EQ(out[9 * 13 + 0], 12.0);
  EXPECT_EQ(out[9 * 13 + 2], 12.5);
  EXPECT_EQ(out[0 * 13 + 12], 3.0);
  EXPECT_EQ(out[1 * 13 + 12], 13.0 / 3);
  // The components are linear in t and u, so is the interpolation.
  for (int x = 0; x < 10; ++x) {
    // The expected value rounds its two quotients separately, so the last bits may differ from the
    // kernel's and a tolerance is used.
    for (int y = 0; y < 13; ++y) EXPECT_NEAR(out[x * 13 + y], 4.0 * x / 3 + y / 4.0, 1e-13);
  }
}

TEST(PictureInverseTest, LastNodeBeyondThePictureStillWeighs) {
  // The x nodes are 0 and 3 while the last sample is 2. Sample (2, 0) is (1 * 0 + 2 * 6) / 3 = 4,
  // so the outside node carries the larger weight.
  const auto out = inverseOf<DD, double, double>({0, 3, 6, 9}, 3, 2, 3, 1);
  EXPECT_EQ(out, picture<double>(3, 2, [](auto x, auto y) { return 2.0 * x + 3.0 * y; }));
}

TEST(PictureInverseTest, IntSamplesRoundHalfAwayFromZero) {
  for (int sign : {1, -1}) {
    // One component of 1 gives 4/4 at the corner, 2/4 beside it, which rounds to 1, and 1/4 on the
    // diagonal, which rounds to 0.
    const auto out = inverseOf<II, int, int>({sign, 0, 0, 0}, 3, 3, 2, 2);
    EXPECT_EQ(out, (std::vector<int>{sign, sign, 0, sign, 0, 0, 0, 0, 0}));
  }
}

TEST(PictureInverseTest, IntDivideRoundsHalfAwayFromZero) {
  // 2 x 3 with steps 1 and 2: sample (0, 1) is (F(0, 0) + F(0, 1)) / 2.
  const int sums[] = {7, -7, 5, -5, 6};
  // Having both 3.5 and 2.5 rules out rounding half to even, which would give 2 for the latter;
  // the negative sums rule out rounding half up.
  const int rounded[] = {4, -4, 3, -3, 3};
  for (int k = 0; k < 5; ++k) {
    const auto out = inverseOf<II, int, int>({sums[k], 0, 0, 0}, 2, 3, 1, 2);
    EXPECT_EQ(out[1], rounded[k]) << sums[k];
  }
  // Steps 1 and 3 on 2 x 4: sample (0, 2) is (F(0, 0) + 2 F(0, 1)) / 3.
  EXPECT_EQ((inverseOf<II, int, int>({0, 1, 0, 0}, 2, 4, 1, 3))[1], 0);  // 1/3
  EXPECT_EQ((inverseOf<II, int, int>({0, 1, 0, 0}, 2, 4, 1, 3))[2], 1);  // 2/3
}

TEST(PictureInverseTest, IntSamplesTruncateTheSumBeforeDividing) {
  // Unit steps divide by 1, so the result shows the truncation alone.
  const auto out = inverseOf<ID, int, double>({0.75, -1.75, 2.5, -2.5}, 2, 2, 1, 1);
  EXPECT_EQ(out, (std::vector<int>{0, -1, 2, -2}));
  // Steps 2 and 2, sample (0, 1): s = 2 * 3.95 = 7.9 truncates to 7, 7 / 4 rounds to 2.
  const auto half = inverseOf<ID, int, double>({3.95, 0, 0, 0}, 3, 3, 2, 2);
  EXPECT_EQ(half[1], 2);
}

// ---- Operations -----------------------------------------------------------------------

TEST(PictureFilterTest, UnitStepsReturnTheInput) {
  const auto d = picture<double>(4, 5, [](auto x, auto y) { return x * 1.25 - y * 0.5 - 1.5; });
  EXPECT_EQ((filterOf<DD, double>(d, 4, 5, 1, 1)), d);
  const auto i = picture<int>(4, 5, [](auto x, auto y) { return int(x * 7) - int(y * 3); });
  EXPECT_EQ((filterOf<ID, int>(i, 4, 5, 1, 1)), i);
  EXPECT_EQ((filterOf<II, int>(i, 4, 5, 1, 1)), i);
  // The int components drop the fractions in the direct half, and the inverse cannot bring them
  // back.
  const auto truncated =
      picture<double>(4, 5, [&](auto x, auto y) { return double(static_cast<int>(d[x * 5 + y])); });
  EXPECT_EQ((filterOf<DI, double>(d, 4, 5, 1, 1)), truncated);
}

TEST(PictureFilterTest, ConstantPictureIsReturnedUnchanged) {
  const std::vector<double> p(9 * 12, 2.0);
  EXPECT_EQ(directOf<DD>(p, 9, 12, 2, 3), std::vector<double>(5 * 5, 2.0));
  EXPECT_EQ((filterOf<DD, double>(p, 9, 12, 2, 3)), p);
}

TEST(PictureFilterTest, KernelObjectServesSeveralOperations) {
  const auto p = picture<double>(7, 6, [](auto x, auto y) { return x * 0.5 + y * y; });
  DD kernel;
  std::vector<double> c(4 * 3), first(42), second(42);
  kernel.direct(p.data(), 7, 6, c.data(), 2, 3);
  EXPECT_EQ(kernel.mask, nullptr);
  kernel.inverse(first.data(), 7, 6, c.data(), 2, 3);
  EXPECT_EQ(kernel.mask, nullptr);
  kernel.filter(p.data(), 7, 6, 2, 3, second.data());
  EXPECT_EQ(kernel.mask, nullptr);
  // Exact equality holds only while filter does the same arithmetic in the same order as direct
  // followed by inverse.
  EXPECT_EQ(first, second);
}

// ---- Shapes the table kernels do not cover ------------------------------------------

TEST(PictureSmallShapeTest, OneLineFormsAreWeightedMeansAlongTheLine) {
  const std::vector<double> line = {1, 2, 4, 8, 16};
  std::vector<double> c(3);
  DD kernel;
  kernel.direct(line.data(), 5, c.data(), 2);
  // Node 2 gives (2 + 2 * 4 + 8) / 4 = 4.5; the end nodes see one side only and divide by 3.
  EXPECT_EQ(c, (std::vector<double>{4.0 / 3, 4.5, 40.0 / 3}));
  std::vector<double> out(5);
  kernel.inverse(out.data(), 5, c.data(), 2);
  EXPECT_EQ(out, (std::vector<double>{4.0 / 3, (4.0 / 3 + 4.5) / 2, 4.5, (4.5 + 40.0 / 3) / 2,
                                      40.0 / 3}));
  std::vector<double> filtered(5);
  kernel.filter(line.data(), 5, 2, filtered.data());
  EXPECT_EQ(filtered, out);
  EXPECT_EQ(kernel.mask, nullptr);
}

TEST(PictureSmallShapeTest, SingleSampleIsItsOwnComponentAndFilter) {
  const std::vector<double> one = {-4.25};
  EXPECT_EQ(directOf<DD>(one, 1, 1, 3, 5), one);
  EXPECT_EQ((filterOf<DD, double>(one, 1, 1, 3, 5)), one);
  EXPECT_EQ((filterOf<II, int>(std::vector<int>{-9}, 1, 1, 1, 1)), std::vector<int>{-9});
}

TEST(PictureSmallShapeTest, TwoComponentsAlongAnAxisGiveWeightedMeans) {
  // 3 x 3 with steps 2 and 2: node (0, 0) sees weights 4 2 / 2 1, sum 9.
  const auto p = picture<double>(3, 3, [](auto x, auto y) { return double(x * 3 + y); });
  const auto c = directOf<DD>(p, 3, 3, 2, 2);
  EXPECT_EQ(c[0], (4 * 0 + 2 * 1 + 2 * 3 + 1 * 4) / 9.0);
  EXPECT_EQ(c[3], (4 * 8 + 2 * 7 + 2 * 5 + 1 * 4) / 9.0);
  // One line of seven along y, step 3: weight sums 6, 9 and 6.
  const auto q = picture<int>(1, 7, [](auto, auto y) { return int(y * y); });
  // The sums are 6 over 6, 93 over 9 and 174 over 6, so only the middle one, 10.33, is rounded.
  EXPECT_EQ((directOf<II, int, int>(q, 1, 7, 1, 3)), (std::vector<int>{1, 10, 29}));
}

}  // namespace
