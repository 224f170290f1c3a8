// The direct walk: the engine's walk over the components, run without virtual
// dispatch for the library's own classes. Internal to the library; the engine
// (ftransform.cpp) asks it first and, when it declines, takes its virtual walk.
//
// Contract:
// - The same visits, in the same order, with the same operands, so the same
//   bits as the virtual walk, and the same state left behind (the point, the
//   index on its first combination, the walk done). The arithmetic is the one
//   copy in algebra_rules.h that the virtual operations use too.
// - Only the library's own classes, checked by exact type (typeid, never
//   dynamic_cast): the transform is exactly FTransform, FTransformLukLower or
//   FTransformLukUpper, every covering exactly ThreeNodeCovering or
//   TrapezoidCovering over their own partition and cover (knownParts()). A
//   subclass that overrides an operation therefore keeps its own.
// - Anything else declines: the function returns false having changed
//   nothing, and the virtual walk runs. Within a grid, a position whose walk
//   does not fit (outside the domain, more functions than a run keeps) goes
//   through the transform's own addPoint or inverse, and the grid goes on.
// - What the walk saves: the degrees of an axis are found once per
//   coordinate, for a grid once per grid line, not once per visit. As no code
//   but the library's runs meanwhile, the classes checked at the start of a
//   walk stay those to its end.
//
// tests/direct_walk_test.cpp holds it to this: each walk against a twin
// transform over forwarding coverings (not the library's classes, so they
// take the virtual walk), bit for bit and with the state left behind, for
// points, grids and NaN terms. tests/position_memo_test.cpp checks that
// foreign partitions, covers and replaced coverings keep their own
// operations.
//
// Removing this file pair (and its four calls in ftransform.cpp) leaves every
// result as it is; only the speed changes.
#pragma once

#include <vector>

#include "ftransform.h"

namespace tesmo {

// FTransform::processPoint for the transform's current point.
bool directPointOfKnownClass(FTransform& t);

// T::inverse at the transform's current point, into `result`; T is the class
// whose inverse runs, and must be the exact class of t.
template <class T>
bool directInverseAs(FTransform& t, double& result);

// FTransform::addGrid and FTransform::inverseGrid; `p` is a point of
// dimension + 1 values for the positions that go through the transform's own
// operation.
bool directGridOfKnownClass(FTransform& t, const std::vector<unsigned>& extents,
                            const double* samples, std::vector<double>& p);
bool inverseGridOfKnownClass(FTransform& t, const std::vector<unsigned>& extents,
                             double* output, std::vector<double>& p);

}  // namespace tesmo
