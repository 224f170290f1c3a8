#include "libftransform.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ftransform.h"
#include "matrix_helpers.h"
#include "picture_ftransform.h"

namespace tesmo {

namespace {

using CoveringPtr = refptr::CountedPtr<FuzzyCovering>;
using TransformPtr = refptr::CountedPtr<FTransform>;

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

int countComponents(unsigned length, double elementWidth, double lateralWidth, int typeCode) {
  CoveringPtr covering(makeCovering(length, elementWidth, lateralWidth, typeCode));
  return covering->count();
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
  // Cells that no sample reached still hold the 0.0 they were created with.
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

using PictureKernel = PictureFTransform<double, double>;

// A width truncated toward zero gives the kernel's node distance. Kept within
// 1 .. 2^32 - 1: no width makes the conversion undefined or the step 0.
std::uint32_t pictureStep(double width) {
  if (!(width >= 1.0)) return 1u;
  if (width >= 4294967295.0) return 4294967295u;
  return static_cast<std::uint32_t>(width);
}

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
  // Cells that no sample reached still hold the 0.0 they were created with.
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
