// The number of components along one axis, the one count that the library
// builds its transforms with and that a caller sizes and checks by. Not an
// entry point of the library: the plug-ins' gateway, built with it, checks
// and sizes by it; countComponents (libftransform.h) gives it as an int.
#pragma once

#include <cstdint>

namespace tesmo::detail {

// Whether the axis belongs to a vector or to a picture: on a picture, type
// code 0 runs the picture kernel, on a vector the standard algebra.
enum class AxisOf { vector, picture };

// Components along an axis of `length` samples, in 64 bits:
// - the general engine's (any vector; pictures with type codes 1 to 3): the
//   count of the covering that makeCovering builds, before its saturation to
//   int. When the partition's element count or the lateral steps had to be
//   saturated to int, a count that reaches INT_MAX reads one beyond it, as
//   the true count lies beyond it: a count beyond INT_MAX never reads as
//   INT_MAX.
// - the picture kernel's (type code 0 on a picture): its nodes with the
//   element width truncated toward zero, as the kernel counts them.
// Type codes outside 0 to 3 break the covering factory's precondition.
std::int64_t componentCount(AxisOf axis, unsigned length, double elementWidth,
                            double lateralWidth, int typeCode);

}  // namespace tesmo::detail
