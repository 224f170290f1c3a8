// The covering factory and the pickers of one axis' value from a width pair
// (x, the columns, first; y, the rows, second).
#pragma once

#include "fuzzy_covering.h"

namespace tesmo {

// A new covering of `length` samples (positions 0 .. length-1) for type code
// 0 or 3 (triangles) or 1 or 2 (trapezoids). Any other type code is a broken
// precondition and stops at an assertion. The caller owns the result.
FuzzyCovering* makeCovering(unsigned length, double elementWidth, double lateralWidth,
                            int typeCode);

namespace detail {

// The covering that a type code builds.
enum class CoveringKind { triangles, trapezoids, none };
inline CoveringKind coveringKindOf(int typeCode) {
  if (typeCode == 0 || typeCode == 3) return CoveringKind::triangles;
  if (typeCode == 1 || typeCode == 2) return CoveringKind::trapezoids;
  return CoveringKind::none;
}

// The domain of an axis of `length` samples: the positions 0 .. length - 1.
inline Interval axisDomain(unsigned length) {
  return Interval{0.0, static_cast<double>(length - 1u)};
}

}  // namespace detail

// Components along x (columns) or y (rows); a null lateral pair reads as 0.
int countComponentsX(unsigned length, const double* elementWidths, const double* lateralWidths,
                     int typeCode);
int countComponentsY(unsigned length, const double* elementWidths, const double* lateralWidths,
                     int typeCode);

inline double widthX(const double* elementWidths) { return elementWidths[0]; }
inline double widthY(const double* elementWidths) { return elementWidths[1]; }
inline double lateralWidthX(const double* lateralWidths) {
  return lateralWidths == nullptr ? 0.0 : lateralWidths[0];
}
inline double lateralWidthY(const double* lateralWidths) {
  return lateralWidths == nullptr ? 0.0 : lateralWidths[1];
}

}  // namespace tesmo
