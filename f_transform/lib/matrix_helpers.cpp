#include "matrix_helpers.h"

#include <cassert>
#include <memory>

#include "libftransform.h"

namespace tesmo {

FuzzyCovering* makeCovering(unsigned length, double elementWidth, double lateralWidth,
                            int typeCode) {
  int elementCount = 0;  // the constructor reports it; the covering asks again
  const unsigned last = length - 1u;
  auto partition = std::make_unique<EquidistantPartition>(
      Interval{0.0, static_cast<double>(last)}, elementCount, elementWidth, 0);
  switch (typeCode) {
    case 0:
    case 3: {
      refptr::CountedPtr<Partition> shared(partition.release());
      refptr::CountedPtr<FuzzyCover> cover(new FuzzyTriangCover);
      return new ThreeNodeCovering(shared, cover);
    }
    case 1:
    case 2:
      // The allocation runs before the argument is evaluated: on failure the
      // unique pointer still owns the partition.
      return new TrapezoidCovering(partition.release(), lateralWidth);
    default:
      assert(false);
      return nullptr;
  }
}

int countComponentsX(unsigned length, const double* elementWidths, const double* lateralWidths,
                     int typeCode) {
  return countComponents(length, widthX(elementWidths), lateralWidthX(lateralWidths), typeCode);
}

int countComponentsY(unsigned length, const double* elementWidths, const double* lateralWidths,
                     int typeCode) {
  return countComponents(length, widthY(elementWidths), lateralWidthY(lateralWidths), typeCode);
}

}  // namespace tesmo
