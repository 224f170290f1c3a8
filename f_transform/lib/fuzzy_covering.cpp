/*
 * Computes the degree to which basic function k covers position x on one axis. A membership call
 * finds x's element c, then picks plateau, slope or zero from k's offset to c. The two
 * non-deprecated coverings go through a Position when their parts are exactly the library's
 * classes, and otherwise apply the same formula through virtual calls.
 */
#include "fuzzy_covering.h"

#include <cstdint>

namespace tesmo {

double FuzzyCover::evaluate(double a, double b, double c, double x) const {
  if (b > x) return rising(Interval{a, b}, x);
  return falling(Interval{b, c}, x);
}

double FuzzyCovering::distanceFromNode(const int& k, double x) const {
  return x - partition->node(k);
}

double ThreeNodeCovering::membership(const int& k, double x) const {
  if (knownParts()) return positionOf(x).membership(k);
  const int c = partition->elementIndex(x);
  const Interval iv = partition->element(c);
  const double at = placeInElement(*partition, c, iv, x);
  // Lambdas defer the virtual edge calls: one runs for k == c or c + 1, none for any other k.
  return degreeAt(
      k, c, [&] { return cover->falling(iv, at); }, [&] { return cover->rising(iv, at); });
}

double TrapezoidCovering::membership(const int& k, double x) const {
  if (knownParts()) return positionOf(x).membership(k);
  const int c = partition->elementIndex(x);
  return degreeAt(*partition, k, c, x, lateralWidth, lateralSteps);
}

// A width of -0 is taken as +0 (adding 0.0 changes no other value): the
// slopes divide by it, and -0 would turn every degree left of a plateau
// into 1 instead of 0.
TrapezoidCovering::TrapezoidCovering(EquidistantPartition* partition, double w)
    : FuzzyCovering(refptr::CountedPtr<Partition>(partition)),
      lateralWidth(w + 0.0),
      lateralRatio(lateralWidth / partition->elementWidth()),
      lateralSteps(detail::saturatingInt(
          EquidistantPartition::elementsOver(w, partition->elementWidth()))) {}

namespace deprecated {

int TrapezoidCovering::count() const {
  // Element c reaches functions c to c + 2, hence two more functions than elements.
  return detail::saturatingInt(static_cast<std::int64_t>(partition->elementCount()) + 2);
}

double TrapezoidCovering::membership(const int& k, double x) const {
  const int c = partition->elementIndex(x);
  const Interval iv = partition->element(c);
  double s = (x - iv.lo) / (iv.hi - iv.lo);
  // The negated test also turns NaN into 0.
  if (!(s > 0.0)) s = 0.0;
  if (s >= 1.0) s = 1.0;
  // With c = 4 and s = 0.25, functions 4, 5 and 6 get 0.75, 1 and 0.25.
  switch (offset(k, c)) {
    case 0: return 1.0 - s;
    case 1: return 1.0;
    case 2: return s;
    default: return 0.0;
  }
}

}  // namespace deprecated
}  // namespace tesmo
