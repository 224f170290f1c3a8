/*
 * Builds an equidistant partition over the sample positions, then hands its ownership to the
 * covering that the type code selects. The two count functions pick one axis' widths from the
 * pairs and leave the counting to countComponents.
 */
#include "matrix_helpers.h"

#include <cassert>
#include <memory>

#include "libftransform.h"

namespace tesmo {

FuzzyCovering* makeCovering(unsigned length, double elementWidth, double lateralWidth,
                            int typeCode) {
  int elementCount = 0;  // the constructor reports it; the covering asks again
  // Nodes are counted from the lower end. Ten samples at width 4 span 0 .. 9, which gives ceil(9 /
  // 4) = 3 elements.
  auto partition = std::make_unique<EquidistantPartition>(detail::axisDomain(length),
                                                          elementCount, elementWidth, 0);
  switch (detail::coveringKindOf(typeCode)) {
    case detail::CoveringKind::triangles: {
      // The counted pointer takes the partition before the cover is allocated, so a failing
      // allocation still releases it.
      refptr::CountedPtr<Partition> shared(partition.release());
      refptr::CountedPtr<FuzzyCover> cover(new FuzzyTriangCover);
      return new ThreeNodeCovering(shared, cover);
    }
    case detail::CoveringKind::trapezoids:
      // The allocation runs before the argument is evaluated: on failure the
      // unique pointer still owns the partition.
      return new TrapezoidCovering(partition.release(), lateralWidth);
    case detail::CoveringKind::none:
      break;
  }
  assert(false);
  return nullptr;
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
