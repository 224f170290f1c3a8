/*
 * Checks the precomputed integer tables of a mask against values worked out by hand and against
 * their defining products. A mask is built from two steps and two picture extents; small helpers
 * then flatten its tables into vectors, which compare and print as a whole. The fixed cases vary
 * where the last node falls, on the last sample or beyond it, since that decides the last spans
 * and the sums of the last regions. A final sweep over steps 1 to 6 repeats the products for each
 * table entry.
 */
#include "matrix_mask.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using tesmo::MatrixMask;
using Values = std::vector<std::uint32_t>;

// A span counts the samples from one node to the next with both ends, hence step + 1: steps 2 and
// 3 give spans 3 and 4 and an area of 12. Areas are derived here so that they agree with their
// factors.
MatrixMask makeMask(std::uint32_t xStep, std::uint32_t yStep, std::uint32_t xCount,
                    std::uint32_t yCount) {
  const std::uint32_t xSpan = xStep + 1, ySpan = yStep + 1;
  return MatrixMask(xSpan, ySpan, xSpan * ySpan, xCount, yCount, xCount * yCount);
}

// The table is a bare pointer, so its length has to come from the mask. Entries run with the y
// offset fastest.
Values table(const std::uint32_t* t, const MatrixMask& m) { return Values(t, t + m.spanArea); }

// Joins the four rows of four sums; the x range picks the row and the y range the place in it.
Values regionSums(const MatrixMask& m) {
  Values v;
  for (auto& row : m.regionSums) v.insert(v.end(), row, row + 4);
  return v;
}

// Flattens the tent row by row, x offset outer, in the same order as tentByFormula, so the two
// compare directly.
Values tent(const MatrixMask& m) {
  Values v;
  for (std::uint32_t a = 0; a < m.tentXCount; ++a)
    v.insert(v.end(), m.tent[a], m.tent[a] + m.tentYCount);
  return v;
}

// The tent of the defining formula, written independently of the tables.
Values tentByFormula(std::uint32_t xStep, std::uint32_t yStep) {
  Values v;
  // The one-axis profile climbs from 0 to the step and falls back: step 2 gives 0, 1, 2, 1, 0.
  // Signed arithmetic is needed because n - step is negative on the rising side.
  auto profile = [](long n, long step) {
    return static_cast<std::uint32_t>(step - std::labs(n - step));
  };
  for (long a = 0; a <= 2 * long(xStep); ++a) {
    for (long b = 0; b <= 2 * long(yStep); ++b) v.push_back(profile(a, xStep) * profile(b, yStep));
  }
  return v;
}

TEST(MatrixMaskTest, UnitStepsKeepOnlyTheOwnNodeInTileTables) {
  for (std::uint32_t count : {1u, 2u, 3u, 7u}) {
    SCOPED_TRACE(count);
    MatrixMask m = makeMask(1, 1, count, count + 1);
    EXPECT_EQ(table(m.tileWeights[0], m), (Values{1, 0, 0, 0}));
    for (int k = 1; k < 4; ++k) EXPECT_EQ(table(m.tileWeights[k], m), (Values{0, 0, 0, 0}));
    EXPECT_EQ(table(m.fullWeights[0], m), (Values{1, 0, 0, 0}));
    // With unit steps a table has the four corners of an element as entries. The neighbour along x
    // sits at offset (1, 0), entry 2, and the neighbour along y at entry 1.
    EXPECT_EQ(table(m.fullWeights[1], m), (Values{0, 0, 1, 0}));
    EXPECT_EQ(table(m.fullWeights[2], m), (Values{0, 1, 0, 0}));
    EXPECT_EQ(table(m.fullWeights[3], m), (Values{0, 0, 0, 1}));
    EXPECT_EQ(tent(m), (Values{0, 0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(regionSums(m), Values(16, 1));
  }
}

TEST(MatrixMaskTest, StepsTwoOnFiveByFiveEndOnNodes) {
  MatrixMask m = makeMask(2, 2, 5, 5);
  EXPECT_EQ(m.xSpan, 3u);
  EXPECT_EQ(m.spanArea, 9u);
  EXPECT_EQ(m.sampleCount, 25u);
  EXPECT_EQ(m.lastXSpan, 3u);
  EXPECT_EQ(m.lastYSpan, 3u);
  EXPECT_EQ(m.lastSpanArea, 9u);
  EXPECT_EQ(table(m.tileWeights[0], m), (Values{4, 2, 0, 2, 1, 0, 0, 0, 0}));
  // Differs from the whole table below in its last row: the weights 4 and 2 at the far x edge are
  // left out.
  EXPECT_EQ(table(m.tileWeights[1], m), (Values{0, 0, 0, 2, 1, 0, 0, 0, 0}));
  EXPECT_EQ(table(m.tileWeights[2], m), (Values{0, 2, 0, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(table(m.tileWeights[3], m), (Values{0, 0, 0, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(table(m.fullWeights[0], m), (Values{4, 2, 0, 2, 1, 0, 0, 0, 0}));
  EXPECT_EQ(table(m.fullWeights[1], m), (Values{0, 0, 0, 2, 1, 0, 4, 2, 0}));
  EXPECT_EQ(table(m.fullWeights[2], m), (Values{0, 2, 4, 0, 1, 2, 0, 0, 0}));
  EXPECT_EQ(table(m.fullWeights[3], m), (Values{0, 0, 0, 0, 1, 2, 0, 2, 4}));
  EXPECT_EQ(m.tentXCount, 5u);
  EXPECT_EQ(m.tentYCount, 5u);
  EXPECT_EQ(m.tentArea, 25u);
  EXPECT_EQ(tent(m), tentByFormula(2, 2));
  // Each sum is a product of two one-axis sums. The profile 0, 1, 2, 1, 0 gives 3 for its falling
  // half, 4 whole, 4 next to last and 3 for its rising half, so the corner is 3 * 3 = 9.
  EXPECT_EQ(regionSums(m), (Values{9, 12, 12, 9, 12, 16, 16, 12, 12, 16, 16, 12, 9, 12, 12, 9}));
  EXPECT_EQ(m.xEdgeSum, 6u);
  EXPECT_EQ(m.yEdgeSum, 6u);
  EXPECT_EQ(m.peakWeight, 4u);
}

TEST(MatrixMaskTest, LastNodeBeyondThePictureShrinksTheLastRegions) {
  MatrixMask m = makeMask(2, 2, 4, 5);
  // Nodes lie at 0, 2 and 4 but the samples end at 3, so the last element holds just the samples 2
  // and 3.
  EXPECT_EQ(m.lastXSpan, 2u);
  EXPECT_EQ(m.lastYSpan, 3u);
  EXPECT_EQ(m.lastSpanArea, 6u);
  EXPECT_EQ(m.regionSum(0, 4, 0, 5), 16u);  // next-to-last x-range: profile sum 4
  EXPECT_EQ(m.regionSum(0, 2, 2, 5), 3u);   // last x-range: profile sum 1
  EXPECT_EQ(regionSums(m), (Values{9, 12, 12, 9, 12, 16, 16, 12, 12, 16, 16, 12, 3, 4, 4, 3}));
}

TEST(MatrixMaskTest, UnequalStepsWithBothLastNodesBeyond) {
  MatrixMask m = makeMask(2, 3, 6, 8);
  EXPECT_EQ(m.lastXSpan, 2u);
  EXPECT_EQ(m.lastYSpan, 2u);
  // The x sums are 3, 4, 4, 1 and the y sums 6, 9, 8, 1. The 8 is 0 + 1 + 2 + 3 + 2, the tent of
  // node 6 cut off after sample 7.
  EXPECT_EQ(regionSums(m), (Values{18, 27, 24, 3, 24, 36, 32, 4, 24, 36, 32, 4, 6, 9, 8, 1}));
  // Half the x profile, 0 + 1 + 2, times the y step 3 gives 9; half the y profile, 6, times the x
  // step 2 gives 12.
  EXPECT_EQ(m.xEdgeSum, 9u);
  EXPECT_EQ(m.yEdgeSum, 12u);
  EXPECT_EQ(m.peakWeight, 6u);
  EXPECT_EQ(tent(m), tentByFormula(2, 3));
}

TEST(MatrixMaskTest, ExtentOneGivesTheFullLastSpan) {
  // One sample spans no element at all; the last spans then stay at step + 1.
  MatrixMask m = makeMask(4, 3, 1, 1);
  EXPECT_EQ(m.lastXSpan, 5u);
  EXPECT_EQ(m.lastYSpan, 4u);
}

TEST(MatrixMaskTest, EmptyRegionSumsToZero) {
  MatrixMask m = makeMask(2, 2, 5, 5);
  // Ranges are half open, so equal bounds on one axis empty the region whatever the other axis
  // covers.
  EXPECT_EQ(m.regionSum(2, 2, 0, 5), 0u);
  EXPECT_EQ(m.regionSum(0, 5, 3, 3), 0u);
  EXPECT_EQ(m.regionSum(0, 5, 0, 5), 16u);  // the whole tent: xStep^2 * yStep^2
}

// Tables and tent against their products for a range of steps: the far
// edges of the tile tables are zero, the whole tables never are.
TEST(MatrixMaskTest, TablesMatchTheirProductsForManySteps) {
  for (std::uint32_t hx = 1; hx <= 6; ++hx) {
    for (std::uint32_t hy = 1; hy <= 6; ++hy) {
      SCOPED_TRACE(testing::Message() << hx << "x" << hy);
      MatrixMask m = makeMask(hx, hy, 3 * hx + 1, 2 * hy + 2);
      for (std::uint32_t i = 0; i <= hx; ++i) {
        for (std::uint32_t j = 0; j <= hy; ++j) {
          const std::uint32_t e = i * (hy + 1) + j;
          // The four weights of an offset add up to hx * hy. For steps 2 and 3 at offset (1, 1)
          // they are 2, 2, 1 and 1, together 6.
          const std::uint32_t full[4] = {(hx - i) * (hy - j), i * (hy - j), (hx - i) * j, i * j};
          for (int k = 0; k < 4; ++k) EXPECT_EQ(m.fullWeights[k][e], full[k]);
          EXPECT_EQ(m.tileWeights[0][e], full[0]);
          EXPECT_EQ(m.tileWeights[1][e], i == hx ? 0u : full[1]);
          EXPECT_EQ(m.tileWeights[2][e], j == hy ? 0u : full[2]);
          EXPECT_EQ(m.tileWeights[3][e], i == hx || j == hy ? 0u : full[3]);
        }
      }
      EXPECT_EQ(tent(m), tentByFormula(hx, hy));
      // Range 1 on both axes takes in the whole profile, whose sum is the step squared.
      EXPECT_EQ(m.regionSums[1][1], hx * hx * hy * hy);
    }
  }
}

}  // namespace
