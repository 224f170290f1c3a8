/*
 * Precomputes products of triangle weights for nodes lying span - 1 samples apart, and the weight
 * sums that normalise each kind of node. Construction first derives how much of the last span the
 * picture covers, then allocates, then fills; filling reads those last spans, so the order
 * matters. The four tables of one tile are pieced together into the tent, the whole weight surface
 * around a single node, and the region sums are cut out of it.
 */
#include "matrix_mask.h"

#include <cassert>
#include <limits>
#include <new>

namespace tesmo {

float divide(float value, float divisor) { return value / divisor; }

double divide(double value, double divisor) { return value / divisor; }

float divide(float value, std::uint32_t divisor) { return value / static_cast<float>(divisor); }

// A double holds every 32-bit divisor exactly, whereas the float overload may round one above
// 2^24.
double divide(double value, std::uint32_t divisor) { return value / static_cast<double>(divisor); }

namespace {

// Positions of one span from the next-to-last node to the last sample.
std::uint32_t lastSpanOf(std::uint32_t count, std::uint32_t span) {
  // With span 4 and 8 samples, 7 % 3 = 1, so positions 6 and 7 give 2. With 7 samples the
  // remainder is 0: the last sample sits on a node and the full 4 counts.
  const std::uint32_t r = (count - 1u) % (span - 1u);
  return r != 0u ? r + 1u : span;
}

}  // namespace

MatrixMask::MatrixMask(std::uint32_t xSpan_, std::uint32_t ySpan_, std::uint32_t spanArea_,
                       std::uint32_t xCount_, std::uint32_t yCount_, std::uint32_t sampleCount_)
    : xSpan(xSpan_),
      ySpan(ySpan_),
      spanArea(spanArea_),
      xCount(xCount_),
      yCount(yCount_),
      sampleCount(sampleCount_) {
  // A span of 1 would make lastSpanOf take a remainder by zero.
  assert(xSpan >= 2u && ySpan >= 2u);
  lastYSpan = lastSpanOf(yCount, ySpan);
  lastXSpan = lastSpanOf(xCount, xSpan);
  lastSpanArea = lastXSpan * lastYSpan;
  allocateTables();
  fillTables();
}

MatrixMask::~MatrixMask() { freeTables(); }

void MatrixMask::allocateTables() {
  // Tables indexed i*ySpan + j must be addressable with 32-bit sizes.
  const std::uint64_t area = static_cast<std::uint64_t>(xSpan) * ySpan;
  if (area > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
  assert(spanArea == area);
  try {
    for (auto& table : tileWeights) table = new std::uint32_t[spanArea];
    for (auto& table : fullWeights) table = new std::uint32_t[spanArea];
    // Set before tent, because freeTables walks this many rows once tent is non-null.
    tentXCount = 2u * xSpan - 1u;
    tentYCount = 2u * ySpan - 1u;
    tentArea = tentXCount * tentYCount;
    // Value-initialised, so a row not yet allocated reads as null.
    tent = new std::uint32_t*[tentXCount]();
    for (std::uint32_t a = 0; a < tentXCount; ++a) tent[a] = new std::uint32_t[tentYCount];
  } catch (const std::bad_alloc&) {
    // The destructor does not run for a failed construction.
    freeTables();
    throw;
  }
}

void MatrixMask::fillTables() {
  const std::uint32_t hx = xSpan - 1u;
  const std::uint32_t hy = ySpan - 1u;
  xEdgeSum = 0;
  for (std::uint32_t i = 0; i < xSpan; ++i) xEdgeSum += i * hy;
  yEdgeSum = 0;
  for (std::uint32_t j = 0; j < ySpan; ++j) yEdgeSum += j * hx;

  for (std::uint32_t i = 0; i < xSpan; ++i) {
    for (std::uint32_t j = 0; j < ySpan; ++j) {
      const std::uint32_t e = i * ySpan + j;
      // For hx = 3, hy = 2 and (i, j) = (1, 1) the weights are 2, 1, 2, 1. They add up to hx * hy
      // at each position, which is the inverse kernel's divisor.
      tileWeights[0][e] = (hx - i) * (hy - j);
      tileWeights[1][e] = i * (hy - j);
      tileWeights[2][e] = (hx - i) * j;
      tileWeights[3][e] = i * j;
      for (int k = 0; k < 4; ++k) fullWeights[k][e] = tileWeights[k][e];
    }
  }

  // The tent is assembled from the tables while they are still whole.
  for (std::uint32_t i = 0; i < xSpan; ++i) {
    for (std::uint32_t j = 0; j < ySpan; ++j) {
      const std::uint32_t e = i * ySpan + j;
      // The node itself lies at tent[hx][hy]. Quadrants overlap on the centre row and column,
      // where both write the same value.
      tent[i][j] = tileWeights[3][e];
      tent[i + hx][j] = tileWeights[2][e];
      tent[i][j + hy] = tileWeights[1][e];
      tent[i + hx][j + hy] = tileWeights[0][e];
    }
  }

  // A far edge is the next tile's near edge and gets its weight there; without these zeros, a
  // direct tile run over its full span would count it twice. fullWeights keeps the edges for the
  // inverse kernel's corner tile.
  for (std::uint32_t i = 0; i < xSpan; ++i) {
    tileWeights[2][i * ySpan + hy] = 0;
    tileWeights[3][i * ySpan + hy] = 0;
  }
  for (std::uint32_t j = ySpan; j-- > 0;) {
    tileWeights[1][hx * ySpan + j] = 0;
    tileWeights[3][hx * ySpan + j] = 0;
  }

  peakWeight = hy * hx;

  for (std::uint32_t cx = 0; cx < 4; ++cx) {
    std::uint32_t xFrom, xTo;
    classRange(cx, xSpan, lastXSpan, xFrom, xTo);
    for (std::uint32_t cy = 0; cy < 4; ++cy) {
      std::uint32_t yFrom, yTo;
      classRange(cy, ySpan, lastYSpan, yFrom, yTo);
      // Indexed by the same class numbers that computeComponents derives from a node's position.
      // With span 4 and 8 samples, the classes 0 to 3 weigh 6, 9, 8 and 1 along one axis.
      regionSums[cx][cy] = regionSum(xFrom, xTo, yFrom, yTo);
    }
  }
}

void MatrixMask::classRange(std::uint32_t c, std::uint32_t span, std::uint32_t lastSpan,
                            std::uint32_t& from, std::uint32_t& to) const {
  from = 0;
  switch (c) {
    case 0:  // first
      from = span - 1u;
      to = 2u * span - 1u;
      break;
    case 1:  // interior
      to = 2u * span - 1u;
      break;
    case 2:  // next-to-last
      // The centre row is span - 1, and lastSpan positions count from it: span 4 and lastSpan 2
      // leave rows 0 to 4.
      to = span + lastSpan - 1u;
      break;
    default:  // last
      to = lastSpan;
      break;
  }
}

std::uint32_t MatrixMask::regionSum(std::uint32_t xFrom, std::uint32_t xTo, std::uint32_t yFrom,
                                    std::uint32_t yTo) const {
  std::uint32_t sum = 0;
  for (std::uint32_t a = xFrom; a < xTo; ++a) {
    for (std::uint32_t b = yFrom; b < yTo; ++b) sum += tent[a][b];
  }
  return sum;
}

void MatrixMask::freeTables() {
  for (auto& table : tileWeights) {
    delete[] table;
    table = nullptr;
  }
  for (auto& table : fullWeights) {
    delete[] table;
    table = nullptr;
  }
  if (tent != nullptr) {
    // Rows never allocated are null, so deleting them does nothing.
    for (std::uint32_t a = 0; a < tentXCount; ++a) delete[] tent[a];
    delete[] tent;
    tent = nullptr;
  }
}

}  // namespace tesmo
