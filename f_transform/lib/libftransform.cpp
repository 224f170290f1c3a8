#include "libftransform.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "ftransform.h"
#include "matrix_helpers.h"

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

void addVectorSamples(const TransformPtr& transform, const double* samples, unsigned length,
                      std::vector<double>& point) {
  for (unsigned i = 0; i < length; ++i) {
    point[0] = static_cast<double>(i);
    point[1] = samples[i];
    transform->addPoint(point);
  }
}

// Only the coordinate changes: the inverse reads no sample value.
void inverseAtVectorPositions(const TransformPtr& transform, unsigned length,
                              std::vector<double>& point, double* output) {
  for (unsigned i = 0; i < length; ++i) {
    point[0] = static_cast<double>(i);
    output[i] = transform->inverse(point);
  }
}

// The transform of the samples with its components computed.
TransformPtr transformVector(const double* samples, unsigned length, double elementWidth,
                             double lateralWidth, int typeCode, std::vector<double>& point) {
  TransformPtr transform = makeFTransform(1, length, &elementWidth, &lateralWidth, typeCode);
  transform->reset();
  addVectorSamples(transform, samples, length, point);
  transform->computeComponents();
  return transform;
}

}  // namespace

int directVector(const double* samples, unsigned length, double elementWidth,
                 double lateralWidth, int typeCode, double* output) {
  typeCode = vectorTypeCode(typeCode);
  std::vector<double> point(2, 0.0);
  TransformPtr transform =
      transformVector(samples, length, elementWidth, lateralWidth, typeCode, point);
  // Cells that no sample reached still hold the 0.0 they were created with.
  MultiIndexArray<ComponentCell>& components = transform->components;
  double* out = output;
  for (auto it = components.begin(); it != components.end(); ++it) *out++ = (*it).value;
  return 0;
}

int filterVector(const double* samples, unsigned length, double elementWidth,
                 double lateralWidth, int typeCode, double* output) {
  typeCode = vectorTypeCode(typeCode);
  std::vector<double> point(2, 0.0);
  TransformPtr transform =
      transformVector(samples, length, elementWidth, lateralWidth, typeCode, point);
  inverseAtVectorPositions(transform, length, point, output);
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
  std::vector<double> point(2, 0.0);
  inverseAtVectorPositions(transform, length, point, output);
  return 0;
}

}  // namespace tesmo
