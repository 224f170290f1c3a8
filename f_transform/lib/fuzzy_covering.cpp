#include "fuzzy_covering.h"

#include <cstdint>

namespace tesmo {

namespace {

// k - c in 64 bits, so that indices near the int limits cannot overflow.
std::int64_t offset(int k, int c) { return static_cast<std::int64_t>(k) - c; }

}  // namespace

double FuzzyCover::evaluate(double a, double b, double c, double x) const {
  if (b > x) return rising(Interval{a, b}, x);
  return falling(Interval{b, c}, x);
}

double FuzzyTriangCover::rising(const Interval& iv, double x) const {
  if (iv.lo <= x && x <= iv.hi) return (x - iv.lo) / (iv.hi - iv.lo);
  return 0.0;
}

double FuzzyTriangCover::falling(const Interval& iv, double x) const {
  if (iv.lo <= x && x <= iv.hi) return 1.0 - (x - iv.lo) / (iv.hi - iv.lo);
  return 0.0;
}

double FuzzyCovering::distanceFromNode(const int& k, double x) const {
  return x - partition->node(k);
}

int ThreeNodeCovering::count() const {
  return saturatingInt(static_cast<std::int64_t>(partition->elementCount()) + 1);
}

double ThreeNodeCovering::membership(const int& k, double x) const {
  const int c = partition->elementIndex(x);
  const Interval iv = partition->element(c);
  switch (offset(k, c)) {
    case 0: return cover->falling(iv, x);
    case 1: return cover->rising(iv, x);
    default: return 0.0;
  }
}

TrapezoidCovering::TrapezoidCovering(EquidistantPartition* partition, double w)
    : FuzzyCovering(refptr::CountedPtr<Partition>(partition)),
      lateralWidth(w),
      lateralRatio(w / partition->elementWidth()),
      lateralSteps(saturatingInt(std::ceil(w / partition->elementWidth()))) {}

int TrapezoidCovering::count() const {
  return saturatingInt(static_cast<std::int64_t>(partition->elementCount()) +
                       2 * static_cast<std::int64_t>(lateralSteps));
}

double TrapezoidCovering::membership(const int& k, double x) const {
  const double w = lateralWidth;
  const int c = partition->elementIndex(x);
  const std::int64_t plateauShift = offset(k, c) - lateralSteps;  // K - (c + m)
  if (plateauShift == 0) return 1.0;
  const Interval plateau =
      partition->element(saturatingInt(static_cast<std::int64_t>(k) - lateralSteps));
  if (plateauShift > 0) {  // x lies left of the plateau: rising slope
    const double t = (x - (plateau.lo - w)) / w;
    if (!(t > 0.0)) return 0.0;
    return t < 1.0 ? t : 1.0;
  }
  const double t = (x - plateau.hi) / w;  // right of the plateau: falling slope
  if (!(t > 0.0)) return 1.0;
  return t < 1.0 ? 1.0 - t : 0.0;
}

namespace deprecated {

int TrapezoidCovering::count() const {
  return saturatingInt(static_cast<std::int64_t>(partition->elementCount()) + 2);
}

double TrapezoidCovering::membership(const int& k, double x) const {
  const int c = partition->elementIndex(x);
  const Interval iv = partition->element(c);
  double s = (x - iv.lo) / (iv.hi - iv.lo);
  if (!(s > 0.0)) s = 0.0;
  if (s >= 1.0) s = 1.0;
  switch (offset(k, c)) {
    case 0: return 1.0 - s;
    case 1: return 1.0;
    case 2: return s;
    default: return 0.0;
  }
}

}  // namespace deprecated
}  // namespace tesmo
