#include "libftransform.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "component_count.h"
#include "ftransform.h"
#include "matrix_helpers.h"
#include "numeric.h"
#include "picture_ftransform.h"

namespace tesmo {

namespace {

using CoveringPtr = refptr::CountedPtr<FuzzyCovering>;
using TransformPtr = refptr::CountedPtr<FTransform>;
using PictureKernel = PictureFTransform<double, double>;

// A width truncated toward zero gives the kernel's node distance. Kept within
// 1 .. 2^32 - 1: no width makes the conversion undefined or the step 0.
std::uint32_t pictureStep(double width) {
  if (!(width >= 1.0)) return 1u;
  if (width >= 4294967295.0) return 4294967295u;
  return static_cast<std::uint32_t>(width);
}

// A piece of a covering's count (the partition's elements, the trapezoids'
// lateral steps) as the partition or the covering holds it: saturated to
// int. `fits` turns false when the piece was not an int.
std::int64_t heldAsInt(double piece, bool& fits) {
  if (!(piece >= std::numeric_limits<int>::min() && piece <= std::numeric_limits<int>::max()))
    fits = false;
  return detail::saturatingInt(piece);
}

// A count built on a saturated piece that reaches INT_MAX: the true count
// lies beyond it, and so does the result.
std::int64_t beyondIfSaturated(std::int64_t count, bool piecesFit) {
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  return !piecesFit && count >= kMax ? kMax + 1 : count;
}

// Vectors have no picture kernel; they take the standard algebra instead.
int vectorTypeCode(int typeCode) { return typeCode == 0 ? 3 : typeCode; }

// Each covering is owned by a counted pointer the moment it exists, so a
// failure further on releases it with the list.
void appendCovering(FTransform::Coverings& coverings, unsigned length, double elementWidth,
                    double lateralWidth, int typeCode) {
  CoveringPtr covering(makeCovering(length, elementWidth, lateralWidth, typeCode));
  coverings.push_back(covering);
}

FTransform::Coverings makeCoverings(unsigned rows, unsigned columns,
                                    const double* elementWidths, const double* lateralWidths,
                                    int typeCode) {
  FTransform::Coverings coverings;
  if (std::min(rows, columns) == 1) {
    // One axis; an absent lateral pair reads as 0 here too.
    appendCovering(coverings, std::max(rows, columns), widthX(elementWidths),
                   lateralWidthX(lateralWidths), typeCode);
  } else {
    appendCovering(coverings, columns, widthX(elementWidths), lateralWidthX(lateralWidths),
                   typeCode);
    appendCovering(coverings, rows, widthY(elementWidths), lateralWidthY(lateralWidths),
                   typeCode);
  }
  return coverings;
}

}  // namespace

// The pieces are those that makeCovering's partition and covering compute
// for the same arguments, and the count is their covering's rule.
std::int64_t detail::componentCount(AxisOf axis, unsigned length, double elementWidth,
                                    double lateralWidth, int typeCode) {
  if (axis == AxisOf::picture && typeCode == 0)
    return PictureKernel::componentsAlong(length, pictureStep(elementWidth));
  const Interval domain = axisDomain(length);
  bool piecesFit = true;
  const std::int64_t elements = heldAsInt(
      EquidistantPartition::elementsOver(domain.hi - domain.lo, elementWidth), piecesFit);
  switch (coveringKindOf(typeCode)) {
    case CoveringKind::triangles:
      return beyondIfSaturated(ThreeNodeCovering::countFor(elements), piecesFit);
    case CoveringKind::trapezoids: {
      const std::int64_t steps =
          heldAsInt(EquidistantPartition::elementsOver(lateralWidth, elementWidth), piecesFit);
      return beyondIfSaturated(TrapezoidCovering::countFor(elements, steps), piecesFit);
    }
    case CoveringKind::none:
      break;
  }
  // No type code of the library: the factory's precondition decides.
  return CoveringPtr(makeCovering(length, elementWidth, lateralWidth, typeCode))->count();
}

int countComponents(unsigned length, double elementWidth, double lateralWidth, int typeCode) {
  return detail::saturatingInt(
      detail::componentCount(detail::AxisOf::vector, length, elementWidth, lateralWidth, typeCode));
}

refptr::CountedPtr<FTransform> makeFTransform(unsigned rows, unsigned columns,
                                              const double* elementWidths,
                                              const double* lateralWidths, int typeCode) {
  const FTransform::Coverings coverings =
      makeCoverings(rows, columns, elementWidths, lateralWidths, typeCode);
  FTransform* transform = nullptr;
  // Type code 0 never comes here: vectors take 3, pictures the picture kernel.
  if (typeCode == 2) transform = new FTransformLukUpper(coverings);
  else if (typeCode == 3) transform = new FTransform(coverings);
  else if (typeCode == 1) transform = new FTransformLukLower(coverings);
  else
    assert(false);
  return TransformPtr(transform);
}

namespace {

// A new transform over rows x columns with the samples added in the order of
// `grid` (the storage order of the data) and its components computed.
TransformPtr computedTransform(const double* samples, unsigned rows, unsigned columns,
                               const double* elementWidths, const double* lateralWidths,
                               int typeCode, const std::vector<unsigned>& grid) {
  TransformPtr transform = makeFTransform(rows, columns, elementWidths, lateralWidths, typeCode);
  transform->reset();
  transform->addGrid(grid, samples);
  transform->computeComponents();
  return transform;
}

// Sample i lies at position i: the grid of one axis.
TransformPtr transformVector(const double* samples, unsigned length, double elementWidth,
                             double lateralWidth, int typeCode) {
  return computedTransform(samples, 1, length, &elementWidth, &lateralWidth, typeCode, {length});
}

}  // namespace

int directVector(const double* samples, unsigned length, double elementWidth,
                 double lateralWidth, int typeCode, double* output) {
  typeCode = vectorTypeCode(typeCode);
  TransformPtr transform = transformVector(samples, length, elementWidth, lateralWidth, typeCode);
  // Every value as it stands. A cell that no sample reached holds its
  // algebra's start, 1 for type code 1 and 0 for type code 2; in the standard
  // algebra a cell without weight is never computed and keeps the 0.0 it was
  // created with.
  MultiIndexArray<ComponentCell>& components = transform->components;
  double* out = output;
  for (auto it = components.begin(); it != components.end(); ++it) *out++ = (*it).value;
  return 0;
}

int filterVector(const double* samples, unsigned length, double elementWidth,
                 double lateralWidth, int typeCode, double* output) {
  typeCode = vectorTypeCode(typeCode);
  TransformPtr transform = transformVector(samples, length, elementWidth, lateralWidth, typeCode);
  transform->inverseGrid({length}, output);
  return 0;
}

int inverseVector(double* output, unsigned length, double elementWidth, double lateralWidth,
                  int typeCode, const double* componentValues) {
  typeCode = vectorTypeCode(typeCode);
  TransformPtr transform = makeFTransform(1, length, &elementWidth, &lateralWidth, typeCode);
  MultiIndexArray<ComponentCell>& components = transform->components;
  const double* in = componentValues;
  for (auto it = components.begin(); it != components.end(); ++it) {
    ComponentCell& cell = *it;
    cell.value = *in++;
    cell.computed = true;
  }
  transform->inverseGrid({length}, output);
  return 0;
}

// Pictures. Type code 0 takes the picture kernel; 1 to 3 the general engine,
// which receives the samples in storage order (x outer, y inner).

namespace {

// The samples in storage order are the grid over x (outer) and y (inner).
std::vector<unsigned> pictureGrid(unsigned rows, unsigned columns) { return {columns, rows}; }

struct ComponentGrid {
  unsigned kx;
  unsigned ky;
};

// Checked access: a transform of one axis has no second extent.
ComponentGrid componentGrid(const TransformPtr& transform) {
  const std::vector<unsigned> extents = transform->components.extents();
  return ComponentGrid{extents.at(0), extents.at(1)};
}

// Visits every cell with its position i*Ky + j in the Ky x Kx matrix.
template <class Visit>
void forEachCell(const TransformPtr& transform, std::vector<int>& index, Visit visit) {
  const ComponentGrid grid = componentGrid(transform);
  for (unsigned i = 0; i < grid.kx; ++i) {
    for (unsigned j = 0; j < grid.ky; ++j) {
      index[0] = static_cast<int>(i);
      index[1] = static_cast<int>(j);
      visit(transform->components.element(index), static_cast<std::size_t>(i) * grid.ky + j);
    }
  }
}

}  // namespace

int directPicture(const double* samples, unsigned rows, unsigned columns,
                  const double* elementWidths, const double* lateralWidths, int typeCode,
                  double* output) {
  if (typeCode == 0) {
    PictureKernel kernel;
    kernel.direct(samples, columns, rows, output, pictureStep(elementWidths[0]),
                  pictureStep(elementWidths[1]));
    return 0;
  }
  TransformPtr transform = computedTransform(samples, rows, columns, elementWidths,
                                             lateralWidths, typeCode, pictureGrid(rows, columns));
  // Every value as it stands, as in directVector.
  std::vector<int> index(2, 0);
  forEachCell(transform, index,
              [output](const ComponentCell& cell, std::size_t k) { output[k] = cell.value; });
  return 0;
}

int filterPicture(const double* samples, unsigned rows, unsigned columns,
                  const double* elementWidths, const double* lateralWidths, int typeCode,
                  double* output) {
  if (typeCode == 0) {
    PictureKernel kernel;
    kernel.filter(samples, columns, rows, pictureStep(elementWidths[0]),
                  pictureStep(elementWidths[1]), output);
    return 0;
  }
  TransformPtr transform = computedTransform(samples, rows, columns, elementWidths,
                                             lateralWidths, typeCode, pictureGrid(rows, columns));
  transform->inverseGrid(pictureGrid(rows, columns), output);
  return 0;
}

int inversePicture(double* output, unsigned rows, unsigned columns, const double* elementWidths,
                   const double* lateralWidths, int typeCode, const double* componentValues) {
  if (typeCode == 0) {
    PictureKernel kernel;
    kernel.inverse(output, columns, rows, componentValues, pictureStep(elementWidths[0]),
                   pictureStep(elementWidths[1]));
    return 0;
  }
  TransformPtr transform = makeFTransform(rows, columns, elementWidths, lateralWidths, typeCode);
  // Every cell is marked computed, so the given values are used as they are.
  std::vector<int> index(2, 0);
  forEachCell(transform, index, [componentValues](ComponentCell& cell, std::size_t k) {
    cell.value = componentValues[k];
    cell.computed = true;
  });
  transform->inverseGrid(pictureGrid(rows, columns), output);
  return 0;
}

}  // namespace tesmo
