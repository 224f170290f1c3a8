// Integer weight tables of the picture kernel for one pair of node distances
// and one picture size, so that the kernels need no per-sample weight.
#pragma once

#include <cstdint>

namespace tesmo {

// Quotients of the kernels' element arithmetic; an unsigned divisor is
// converted with its unsigned value.
float divide(float value, float divisor);
double divide(double value, double divisor);
float divide(float value, std::uint32_t divisor);
double divide(double value, std::uint32_t divisor);

// Weights toward the four corner nodes of one tile, entry (i, j) at
// i*ySpan + j with i the distance along x and j along y from the tile's own
// node: table 0 own node, 1 next along x, 2 next along y, 3 diagonal.
// All arithmetic is unsigned 32-bit. Read only once constructed.
class MatrixMask {
 public:
  // Span triple (xSpan, ySpan, spanArea), then picture triple (xCount,
  // yCount, sampleCount); both spans must be at least 2. Throws
  // std::bad_alloc, with nothing left allocated, when the tables cannot be
  // allocated or their sizes do not fit 32 bits.
  MatrixMask(std::uint32_t xSpan, std::uint32_t ySpan, std::uint32_t spanArea, std::uint32_t xCount,
             std::uint32_t yCount, std::uint32_t sampleCount);
  virtual ~MatrixMask();

  MatrixMask(const MatrixMask&) = delete;
  MatrixMask& operator=(const MatrixMask&) = delete;

  void allocateTables();
  void fillTables();
  // Sum of tent[a][b] over xFrom <= a < xTo and yFrom <= b < yTo.
  std::uint32_t regionSum(std::uint32_t xFrom, std::uint32_t xTo, std::uint32_t yFrom,
                          std::uint32_t yTo) const;
  void freeTables();

  std::uint32_t xSpan;
  std::uint32_t ySpan;
  std::uint32_t spanArea;
  std::uint32_t xCount;
  std::uint32_t yCount;
  std::uint32_t sampleCount;
  std::uint32_t lastXSpan;
  std::uint32_t lastYSpan;
  std::uint32_t lastSpanArea;
  std::uint32_t* tileWeights[4] = {nullptr, nullptr, nullptr, nullptr};
  std::uint32_t* fullWeights[4] = {nullptr, nullptr, nullptr, nullptr};
  std::uint32_t** tent = nullptr;
  std::uint32_t tentXCount = 0;
  std::uint32_t tentYCount = 0;
  std::uint32_t tentArea = 0;
  std::uint32_t regionSums[4][4];
  std::uint32_t xEdgeSum;
  std::uint32_t yEdgeSum;
  std::uint32_t peakWeight;

 private:
  // Rows a (or columns b) of the tent that a node of class c sees.
  void classRange(std::uint32_t c, std::uint32_t span, std::uint32_t lastSpan, std::uint32_t& from,
                  std::uint32_t& to) const;
};

}  // namespace tesmo
