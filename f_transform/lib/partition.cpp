/*
 * Constructs the equidistant partition and places nodes counted back from the upper end.
 */
#include "partition.h"

namespace tesmo {

EquidistantPartition::EquidistantPartition(const Interval& domain, int& elementCountOut,
                                           double h, int alignToEnd)
    : domain(domain),
      alignToEnd(alignToEnd),
      nElements(detail::saturatingInt(elementsOver(domain.hi - domain.lo, h))),
      width(h) {
  elementCountOut = nElements;
  // Seeds the remembered pair with a true result, so the first elementIndex call compares against
  // valid values.
  lastPosition = domain.lo;
  lastIndex = locate(domain.lo);
}

double EquidistantPartition::nodeFromEnd(int k) const {
  // 64-bit difference: the int difference of the far ends would overflow.
  const std::int64_t back = static_cast<std::int64_t>(elementCount()) - k;
  // Domain 0 .. 9, width 4, 3 elements: node 3 is 9, node 0 is -3.
  return domain.hi - static_cast<double>(back) * elementWidth();
}

}  // namespace tesmo
